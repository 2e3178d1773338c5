/*
 * Turns the alarm settings into JSON and back for `CAlarmManager::Write` and `Read`. The
 * `VisitFields` overloads pair members with their names in the file, so that one list serves both
 * directions. `Parse` takes the levels first, then the sub-types, then the assignments, because an
 * assignment is refused unless both its alarm and its level are known. What does not fit throws,
 * and `Read` then falls back to the default level alone.
 */
#include <cstring>

#include "dkupublicdata/alarms/AlarmManager.h"
#include "dkupublicdata/files/JsonFields.h"

namespace {

constexpr int kVersion = 1;

/// A plan's label, which need not be terminated when it fills its field.
struct SLabel {
    std::span<char> field;
};

// The last byte is never looked at: a 256-byte field without a terminator gives its first 255
// characters, the most that `FromJson` accepts.
Json::Value ToJson(const SLabel& label) {
    return std::string(label.field.data(), strnlen(label.field.data(), label.field.size() - 1));
}

void FromJson(const Json::Value& json, SLabel& label) {
    CString text;
    ::FromJson(json, text);
    // `copy` adds no terminator, so the text must leave at least one byte of the field untouched,
    // which is still zero in a newly created plan.
    Require(text.Str().size() < label.field.size(), "a label is too long");
    text.Str().copy(label.field.data(), label.field.size());
}

CString PathIn(const CString& folder) {
    return folder + "/" + CAlarmManager::kFileName;
}

}  // namespace

template <class Visit>
void VisitFields(SAlarmLevel& level, Visit visit) {
    visit("key", level.strSid);
    visit("name", level.strName);
    visit("showSeconds", level.nShowTime);
    visit("openVideo", level.bOpenVideo);
    visit("popVideo", level.bPopVideo);
    visit("saveVideo", level.bSaveVideo);
    visit("lockVehicle", level.bLockCar);
    visit("playSound", level.bPlaySound);
    visit("soundPath", level.strSoundPath);
    visit("channels", level.arChannel);
    visit("param", level.strLevelParam);
    visit("param1", level.nLevelParam1);
    visit("param2", level.nLevelParam2);
    visit("param3", level.nLevelParam3);
}

template <class Visit>
void VisitFields(RecordSection& section, Visit visit) {
    visit("start", section.nStart);
    visit("end", section.nEnd);
    visit("type", section.nType);
}

template <class Visit>
void VisitFields(SChannelTime& plan, Visit visit) {
    // The label is a view of `szName`, so reading into it fills the plan itself.
    SLabel label{plan.szName};
    visit("label", label);
    visit("channels", plan.vecChannel);
    visit("week", plan.vecWeek);
}

template <class Visit>
void VisitFields(SAlarmSub& sub, Visit visit) {
    visit("id", sub.id);
    visit("mainType", sub.mainType);
    visit("name", sub.name);
    visit("devices", sub.deviceKeys);
    visit("plans", sub.plans);
}

void CAlarmManager::Parse(const std::string& text) {
    const Json::Value root = ParseVersioned(text, kVersion);
    // Takes out the default level that `Reset` added. The file holds its own, whose key would
    // otherwise count as taken.
    m_levels.Delete();
    for (const Json::Value& object : RequireList(root, "levels")) {
        SAlarmLevel level;
        FromJson(object, level);
        Require(AddAlarmLevel(level), "a level's key is empty or taken");
    }
    Require(GetDefaultLevel() != nullptr, "the default level is missing");
    for (const Json::Value& object : RequireList(root, "subTypes")) {
        SAlarmSub sub;
        FromJson(object, sub);
        // `FindSub` answers an unknown id with an empty record, so an empty id has to be ruled out
        // separately.
        Require(!sub.id.IsEmpty() && !IsAlarmMain(sub.id) && FindSub(sub.id).id.IsEmpty(), "an id is empty or taken");
        m_subs.push_back(std::move(sub));
    }
    std::map<CString, CString> levelKeys;
    FromJson(root["alarmLevels"], levelKeys);
    for (const auto& [id, levelKey] : levelKeys) {
        Require(SetAlarmLevel(id, levelKey), "an alarm or its level is unknown");
    }
}

bool CAlarmManager::Read(const CString& folder) {
    Reset();
    // `Parse` may throw halfway, with some levels and sub-types already added, hence the second
    // `Reset`. A missing file is no damage: the default level stays and the result is true.
    if (ReadDataFile(PathIn(folder), [this](const std::string& text) { Parse(text); }) == EReadResult::kDamaged) {
        Reset();
        return false;
    }
    return true;
}

bool CAlarmManager::Write(const CString& folder) const {
    Json::Value root;
    for (const SAlarmLevel* level : m_levels) {
        root["levels"].append(ToJson(*level));
    }
    root["subTypes"] = ToJson(m_subs);
    root["alarmLevels"] = ToJson(m_levelKeys);
    return WriteDataFile(PathIn(folder), WriteVersioned(std::move(root), kVersion));
}
