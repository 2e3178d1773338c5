/*
 * Makes input in the older storage formats for tests of import and upgrade. One path walks the
 * store's tables, turns each record into a JSON object through a field visitor and wraps the whole
 * in a versioned document. One flag is passed through all the tables, and a single password that
 * cannot be protected turns the result into empty text. The other path edits a closed SQLite file
 * in place until it carries the older version number.
 */
#include "support/EarlierStore.h"

#include <gtest/gtest.h>
#include <json/value.h>
#include <sqlite3.h>

#include <algorithm>
#include <type_traits>

#include "dkupublicdata/files/JsonFields.h"
#include "dkupublicdata/store/StoreFields.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

constexpr int kEarlierVersion = 1;

/// Leaves out the unused end of an array, as the earlier version did.
template <class Array, class Write>
Json::Value UsedPartOf(const Array& array, Write write) {
    // Starting as an array makes an entirely unused one come out as [] and not as null.
    Json::Value list(Json::arrayValue);
    const auto last = std::find_if(array.rbegin(), array.rend(),
                                   [](const auto& value) { return value != std::decay_t<decltype(value)>(); });
    // The reverse search stops at the last value that differs from the default, and base() is the
    // position just after it. So 5, 0, 7, 0, 0 is written as 5, 0, 7: the gap stays, which keeps
    // the positions right.
    std::for_each(array.begin(), last.base(), [&](const auto& value) { list.append(write(value)); });
    return list;
}

/// Puts a record's fields into its object; a visitor of `VisitFields`.
struct SEarlierFields {
    // The visitor is passed as a temporary with const operators, so its results leave through
    // these pointers to the caller's object and flag.
    Json::Value* object;
    bool* isProtected;

    void operator()(const char* name, std::int32_t number) const { (*object)[name] = number; }
    void operator()(const char* name, const CString& text) const { (*object)[name] = text.Str(); }
    void operator()(const char* name, const SPassword& password) const {
        // A failure writes empty text and clears the flag. The flag is combined with its old
        // value, so a later success cannot set it again.
        const std::optional<CString> text = ProtectKey(password.plain);
        *isProtected = *isProtected && text.has_value();
        (*object)[name] = text.value_or("").Str();
    }
    void operator()(const char* name, const std::array<SDataChannelName, kNamedChannelCount>& channels) const {
        (*object)[name] = UsedPartOf(channels, [](const SDataChannelName& channel) {
            // A channel without a value is written as its bare name; one named "Rear" with the
            // value 3 becomes an object with "name" and "value".
            if (channel.nChannelValue == 0) {
                return Json::Value(channel.strChannelName.Str());
            }
            Json::Value named(Json::objectValue);
            named["name"] = channel.strChannelName.Str();
            named["value"] = channel.nChannelValue;
            return named;
        });
    }
    void operator()(const char* name, const decltype(SDataDeviceInfo::arDevParam)& parameters) const {
        (*object)[name] = UsedPartOf(parameters, [](std::int32_t value) { return Json::Value(value); });
    }
};

template <class Record>
Json::Value RecordsOf(const CBaseDataInfo<Record>& table, bool& isProtected) {
    Json::Value list(Json::arrayValue);
    for (Record* record : table) {
        Json::Value& object = list.append(Json::Value(Json::objectValue));
        VisitFields(*record, SEarlierFields{&object, &isProtected});
        // Decided at compile time, because `pItems` would otherwise have to exist in each record
        // type. A channel group lists its members; other records name their parent by key, and a
        // record without one gets no "parent" field.
        if constexpr (std::is_same_v<Record, SDataChannelGroup>) {
            Json::Value& members = object["members"] = Json::Value(Json::arrayValue);
            for (const SDataChannelGroupItem* member : *record->pItems) {
                Json::Value& item = members.append(Json::Value(Json::objectValue));
                item["key"] = member->strSid.Str();
                item["name"] = member->strName.Str();
            }
        } else if (record->pParent) {
            object["parent"] = record->pParent->strSid.Str();
        }
    }
    return list;
}

}  // namespace

std::string WriteEarlierStoreFile(CKuDataInfo& store) {
    bool isProtected = true;
    Json::Value root(Json::objectValue);
    root["groups"] = RecordsOf(store.Groups(), isProtected);
    root["vehicles"] = RecordsOf(store.Vehicles(), isProtected);
    root["devices"] = RecordsOf(store.Devices(), isProtected);
    root["channelGroups"] = RecordsOf(store.ChannelGroups(), isProtected);
    Json::Value& recordings = root["recordings"] = Json::Value(Json::arrayValue);
    // The position in "recordings" is the table number, so a table without records still gets its
    // entry.
    for (int table = 0; table < CKuDataInfo::kFolderTableCount; ++table) {
        Json::Value& folders = recordings.append(Json::Value(Json::objectValue));
        folders["folders"] = RecordsOf(store.Folders(table), isProtected);
        folders["items"] = RecordsOf(store.FolderItems(table), isProtected);
    }
    return isProtected ? WriteVersioned(std::move(root), kEarlierVersion) : std::string();
}

void MakeEarlierVersion(const CString& path) {
    sqlite3* database = nullptr;
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_EQ(sqlite3_open_v2(path.GetString(), &database, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::string drops;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(database, "SELECT name FROM sqlite_schema WHERE type = 'trigger'", -1, &list, nullptr);
    // The names are gathered first and the triggers dropped after the query is finalized, so that
    // no statement is still reading the schema while it changes.
    while (sqlite3_step(list) == SQLITE_ROW) {
        drops += "DROP TRIGGER \"" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(list, 0))) + "\";";
    }
    sqlite3_finalize(list);
    drops += "DROP TABLE identity; PRAGMA user_version = 1; VACUUM";
    // sqlite3_exec stops at the first error, so success here covers each of the statements. The
    // message must be read before the database is closed.
    EXPECT_EQ(sqlite3_exec(database, drops.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}
