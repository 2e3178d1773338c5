/*
 * Fills the store's tables from the JSON file, from the top of the hierarchy down: groups,
 * vehicles, devices, then channel groups and recordings. Each list is handed over element by
 * element; an element becomes a record, gets its parent by key and is added to its table. Since
 * parents are found in tables already read, the order of the lists must stay.
 */
#include "dkupublicdata/store/StoreFile.h"

#include <functional>
#include <optional>
#include <vector>

#include "dkupublicdata/files/JsonFields.h"
#include "dkupublicdata/files/JsonObjectFile.h"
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
    // A channel "Gate" with value 0 becomes "Gate", one with value 3 becomes {"name": "Gate",
    // "value": 3}.
    static Json::Value Write(const SDataChannelName& channel) {
        if (channel.nChannelValue == 0) {
            return ::ToJson(channel.strChannelName);
        }
        Json::Value object;
        object["name"] = ::ToJson(channel.strChannelName);
        object["value"] = ::ToJson(channel.nChannelValue);
        return object;
    }
    // The short form leaves `nChannelValue` as it was, so the channel handed in must hold 0 there
    // to come back as it was written.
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

/// Hands each element of a list to the function that it is given.
using Elements = std::function<void(const std::function<void(const Json::Value&)>&)>;

/// Tells `done` after each element.
Elements ListIn(CJsonObjectFile& file, const char* name, const ShareDone& done) {
    // Holds `file` and `done` by reference, so the returned function must not outlive them.
    return [&file, name, &done](const auto& take) {
        file.ReadList(name, [&](const Json::Value& element) {
            take(element);
            if (done) {
                done(file.GetShareRead());
            }
        });
    };
}

Elements ListIn(const Json::Value& object, const char* name) {
    // The list is looked up here, before any element is taken, and stays a reference into
    // `object`, which must outlive the function.
    return [&list = RequireList(object, name)](const auto& take) {
        for (const Json::Value& element : list) {
            take(element);
        }
    };
}

template <class Record>
Record& ReadRecord(const Json::Value& object, CBaseDataInfo<Record>& table, SDataBaseInfo* parent = nullptr) {
    Record record;
    ::FromJson(object, record);
    record.pParent = parent;
    return AddRead(record, table);
}

CString ParentKeyOf(const Json::Value& object) {
    CString key;
    ReadMember(object, "parent", key);
    return key;
}

template <class Parent>
SDataBaseInfo* FindParent(const CString& key, CBaseDataInfo<Parent>& parents) {
    SDataBaseInfo* parent = parents.GetData(key);
    // An empty key that finds nothing means no parent and gives null; any other key that finds
    // nothing is refused.
    Require(parent || key.IsEmpty(), "a parent is missing");
    return parent;
}

template <class Record, class Parent>
void ReadTable(const Elements& list, CBaseDataInfo<Record>& table, CBaseDataInfo<Parent>& parents) {
    list([&](const Json::Value& object) { ReadRecord(object, table, FindParent(ParentKeyOf(object), parents)); });
}

/// For a table whose records have parents in it, which may come later in the list.
template <class Record>
void ReadTree(const Elements& list, CBaseDataInfo<Record>& table) {
    // Parents are linked only once all records are in. If A names B and B comes second, the keys
    // are {"B", ""}, and B is found for A in the second pass. The pairing by index needs a table
    // that was empty at the start and keeps the order of reading.
    std::vector<CString> parentKeys;
    list([&](const Json::Value& object) {
        ReadRecord(object, table);
        parentKeys.push_back(ParentKeyOf(object));
    });
    for (int index = 0; index < std::ssize(parentKeys); ++index) {
        SetTreeParent(*table.GetDataByIndex(index), FindParent(parentKeys[index], table));
    }
}

}  // namespace

void ReadStoreFile(const CString& path, CKuDataInfo& store, const ShareDone& done) {
    if (done) {
        done(0);
    }
    CJsonObjectFile file(path);
    // Stays 0 when the file names no version, which the check below refuses before any table is
    // filled.
    std::int32_t version = 0;
    if (const std::optional<Json::Value> found = file.ReadMember("version")) {
        ::FromJson(*found, version);
    }
    Require(version == kVersion, "its version is unknown");
    ReadTree(ListIn(file, "groups", done), store.Groups());
    ReadTable(ListIn(file, "vehicles", done), store.Vehicles(), store.Groups());
    ReadTable(ListIn(file, "devices", done), store.Devices(), store.Vehicles());
    LimitChannelCounts(store.Devices());
    file.ReadList("channelGroups", [&](const Json::Value& object) {
        // The group is added first; its members then go into the table that it points to, without
        // a parent.
        const SDataChannelGroup& group = ReadRecord(object, store.ChannelGroups());
        ListIn(object, "members")([&](const Json::Value& member) { ReadRecord(member, *group.pItems); });
    });
    int table = 0;
    file.ReadList("recordings", [&](const Json::Value& recordings) {
        // Further lists are counted but not read, so one too many passes, while one too few fails
        // the check after the loop.
        if (table < CKuDataInfo::kFolderTableCount) {
            ReadTree(ListIn(recordings, "folders"), store.Folders(table));
            ReadTable(ListIn(recordings, "items"), store.FolderItems(table), store.Folders(table));
        }
        ++table;
    });
    Require(table >= CKuDataInfo::kFolderTableCount, "a list is missing");
    file.ReadRest();
}
