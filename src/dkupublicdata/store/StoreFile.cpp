#include "dkupublicdata/store/StoreFile.h"

#include "dkupublicdata/files/JsonFields.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

constexpr int kVersion = 1;

/// A text that is in the file only in protected form.
struct SPassword {
    CString& plain;
};

struct SCannotProtect : std::exception {};

Json::Value ToJson(const SPassword& password) {
    const std::optional<CString> text = ProtectKey(password.plain);
    if (!text) {
        throw SCannotProtect();
    }
    return text->Str();
}

void FromJson(const Json::Value& json, SPassword& password) {
    CString text;
    ::FromJson(json, text);
    password.plain = RequireUnprotected(text);
}

}  // namespace

template <class Visit>
void VisitFields(SDataBaseInfo& record, Visit visit) {
    visit("key", record.strSid);
    visit("name", record.strName);
}

template <class Visit>
void VisitFields(SDataGroupInfo& group, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(group), visit);
    visit("param", group.nGroupParam);
}

template <class Visit>
void VisitFields(SDataCarInfo& vehicle, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(vehicle), visit);
    visit("param1", vehicle.nCarParam1);
    visit("param2", vehicle.nCarParam2);
    visit("param3", vehicle.nCarParam3);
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

template <class Visit>
void VisitFields(SDataDeviceInfo& device, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(device), visit);
    SPassword password{device.strPassword};
    visit("type", device.nDvrType);
    visit("id", device.strDvrId);
    visit("port", device.nPort);
    visit("user", device.strUser);
    visit("password", password);
    visit("server", device.strServerIp);
    visit("codeType", device.nCodeType);
    visit("channelCount", device.nChannelCount);
    visit("channels", device.arChannelName);
    visit("params", device.arDevParam);
    visit("param1", device.nDevParam1);
    visit("param2", device.nDevParam2);
    visit("param3", device.nDevParam3);
    visit("param4", device.nDevParam4);
    visit("param5", device.nDevParam5);
    visit("param6", device.nDevParam6);
    visit("param7", device.nDevParam7);
    visit("param8", device.nDevParam8);
}

template <class Visit>
void VisitFields(SDataFileDvrGroup& folder, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(folder), visit);
    visit("path", folder.strDirPath);
}

template <class Visit>
void VisitFields(SDataFileDvrGroupItem& item, Visit visit) {
    VisitFields(static_cast<SDataBaseInfo&>(item), visit);
    visit("param", item.nItemParam);
    visit("text1", item.strItemText1);
    visit("text2", item.strItemText2);
    visit("text3", item.strItemText3);
    visit("text4", item.strItemText4);
    visit("text5", item.strItemText5);
}

namespace {

template <class Record, class Parent>
Json::Value WriteTable(const CBaseDataInfo<Record>& table, CBaseDataInfo<Parent>& parents) {
    Json::Value list(Json::arrayValue);
    for (const Record* record : table) {
        Json::Value& object = list.append(::ToJson(*record));
        if (record->pParent && record->pParent == parents.GetData(record->pParent->strSid)) {
            object["parent"] = record->pParent->strSid.Str();
        }
    }
    return list;
}

template <class Record>
Record& ReadRecord(const Json::Value& object, CBaseDataInfo<Record>& table, SDataBaseInfo* parent = nullptr) {
    Record record;
    ::FromJson(object, record);
    record.pParent = parent;
    Require(!record.strSid.IsEmpty() && table.AddData(record), "a key is empty or taken");
    Record& stored = *table.GetDataByIndex(table.GetCount() - 1);
    stored.strName = record.strName;
    return stored;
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
        Record* record = table.GetDataByIndex(index);
        SDataBaseInfo* parent = FindParent(list[index], table);
        for (const SDataBaseInfo* above = parent; above; above = above->pParent) {
            Require(above != record, "a record is inside itself");
        }
        record->pParent = parent;
    }
}

Json::Value WriteRecords(CKuDataInfo& store) {
    Json::Value root;
    root["groups"] = WriteTable(store.Groups(), store.Groups());
    root["vehicles"] = WriteTable(store.Vehicles(), store.Groups());
    root["devices"] = WriteTable(store.Devices(), store.Vehicles());
    Json::Value& channelGroups = root["channelGroups"] = Json::arrayValue;
    for (const SDataChannelGroup* group : store.ChannelGroups()) {
        channelGroups.append(::ToJson(*group))["members"] = WriteTable(*group->pItems, *group->pItems);
    }
    for (int table = 0; table < CKuDataInfo::kFolderTableCount; ++table) {
        Json::Value& recordings = root["recordings"][table];
        recordings["folders"] = WriteTable(store.Folders(table), store.Folders(table));
        recordings["items"] = WriteTable(store.FolderItems(table), store.Folders(table));
    }
    return root;
}

}  // namespace

void ParseStore(const std::string& text, CKuDataInfo& store) {
    const Json::Value root = ParseVersioned(text, kVersion);
    ReadTree(RequireList(root, "groups"), store.Groups());
    ReadTable(RequireList(root, "vehicles"), store.Vehicles(), store.Groups());
    ReadTable(RequireList(root, "devices"), store.Devices(), store.Vehicles());
    for (SDataDeviceInfo* device : store.Devices()) {
        device->nChannelCount = std::clamp(device->nChannelCount, 0, kMaxChannelCount);
    }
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

std::optional<std::string> FormatStore(CKuDataInfo& store) {
    try {
        return WriteVersioned(WriteRecords(store), kVersion);
    } catch (const SCannotProtect&) {
        return std::nullopt;
    }
}
