#include "dkupublicdata/store/StoreFile.h"

#include "dkupublicdata/files/JsonFields.h"
#include "dkupublicdata/store/StoreFields.h"
#include "dkupublicdata/store/StoreReading.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

constexpr int kVersion = 1;

}  // namespace

void FromJson(const Json::Value& json, SPassword& password) {
    CString text;
    ::FromJson(json, text);
    password.plain = RequireUnprotected(text);
}

/// Channels are most of a large store, so one without a value is written as its name alone.
template <>
struct SJsonForm<SDataChannelName> {
    static Json::Value Write(const SDataChannelName& channel) {
        if (channel.nChannelValue == 0) {
            return ::ToJson(channel.strChannelName);
        }
        Json::Value object;
        object["name"] = ::ToJson(channel.strChannelName);
        object["value"] = ::ToJson(channel.nChannelValue);
        return object;
    }
    static void Read(const Json::Value& json, SDataChannelName& channel) {
        if (json.isString()) {
            ::FromJson(json, channel.strChannelName);
        } else {
            ReadMember(json, "name", channel.strChannelName);
            ReadMember(json, "value", channel.nChannelValue);
        }
    }
};

namespace {

template <class Record>
Record& ReadRecord(const Json::Value& object, CBaseDataInfo<Record>& table, SDataBaseInfo* parent = nullptr) {
    Record record;
    ::FromJson(object, record);
    record.pParent = parent;
    return AddRead(record, table);
}

template <class Parent>
SDataBaseInfo* FindParent(const Json::Value& object, CBaseDataInfo<Parent>& parents) {
    CString key;
    ReadMember(object, "parent", key);
    SDataBaseInfo* parent = parents.GetData(key);
    Require(parent || key.IsEmpty(), "a parent is missing");
    return parent;
}

template <class Record, class Parent>
void ReadTable(const Json::Value& list, CBaseDataInfo<Record>& table, CBaseDataInfo<Parent>& parents) {
    for (const Json::Value& object : list) {
        ReadRecord(object, table, FindParent(object, parents));
    }
}

/// For a table whose records have parents in it, which may come later in the list.
template <class Record>
void ReadTree(const Json::Value& list, CBaseDataInfo<Record>& table) {
    for (const Json::Value& object : list) {
        ReadRecord(object, table);
    }
    for (int index = 0; index < table.GetCount(); ++index) {
        SetTreeParent(*table.GetDataByIndex(index), FindParent(list[index], table));
    }
}

}  // namespace

void ParseStore(const std::string& text, CKuDataInfo& store) {
    const Json::Value root = ParseVersioned(text, kVersion);
    ReadTree(RequireList(root, "groups"), store.Groups());
    ReadTable(RequireList(root, "vehicles"), store.Vehicles(), store.Groups());
    ReadTable(RequireList(root, "devices"), store.Devices(), store.Vehicles());
    LimitChannelCounts(store.Devices());
    for (const Json::Value& object : RequireList(root, "channelGroups")) {
        const SDataChannelGroup& group = ReadRecord(object, store.ChannelGroups());
        for (const Json::Value& member : RequireList(object, "members")) {
            ReadRecord(member, *group.pItems);
        }
    }
    for (int table = 0; table < CKuDataInfo::kFolderTableCount; ++table) {
        const Json::Value& recordings = RequireList(root, "recordings")[table];
        ReadTree(RequireList(recordings, "folders"), store.Folders(table));
        ReadTable(RequireList(recordings, "items"), store.FolderItems(table), store.Folders(table));
    }
}
