/*
 * Keeps the alarm levels, the sub-types and the assignment of alarms to levels in memory. An
 * assignment is an entry in `m_levelKeys`, and no entry means the default level, so deleting a
 * level or a sub-type must also remove the entries that name it. Lookups of sub-types go through
 * `FindSub`, which gives an empty record instead of failing.
 */
#include "dkupublicdata/alarms/AlarmManager.h"

#include "dkupublicdata/Vocabulary.h"
#include "dkupublicdata/text/FString.h"

CAlarmManager* CAlarmManager::GetData() {
    static CAlarmManager manager;
    return &manager;
}

void CAlarmManager::Reset() {
    m_levels.Delete();
    m_subs.clear();
    m_levelKeys.clear();
    SAlarmLevel level;
    level.strSid = kDefaultLevelKey;
    // A level starts with no channel; the default one covers them all.
    level.arChannel.fill(1);
    AddAlarmLevel(level);
}

void CAlarmManager::GetAlarmLevel(CStringArray& keys) const {
    keys.clear();
    for (const SAlarmLevel* level : m_levels) {
        keys.push_back(level->strSid);
    }
}

bool CAlarmManager::AddAlarmLevel(const SAlarmLevel& level) {
    return !level.strSid.IsEmpty() && m_levels.AddData(level);
}

bool CAlarmManager::DeleteAlarmLevel(const CString& key) {
    if (key == kDefaultLevelKey) {
        return false;
    }
    // Erasing the entries is what moves those alarms to the default level. One left behind would
    // name a level that `SetAlarmLevel` refuses, and the saved file would then count as damaged
    // when read.
    std::erase_if(m_levelKeys, [&](const auto& entry) { return entry.second == key; });
    return m_levels.DeleteData(key);
}

CString CAlarmManager::GetAlarmLevel(const CString& id) const {
    const auto found = m_levelKeys.find(id);
    return found == m_levelKeys.end() ? kDefaultLevelKey : found->second;
}

bool CAlarmManager::SetAlarmLevel(const CString& id, const CString& levelKey) {
    if (!GetAlarmLevelData(levelKey) || (!IsAlarmMain(id) && FindSub(id).id.IsEmpty())) {
        return false;
    }
    m_levelKeys[id] = levelKey;
    return true;
}

void CAlarmManager::GetAlarmIds(CStringArray& ids) const {
    ids.assign(kDvrAlarmTypeKeys.begin(), kDvrAlarmTypeKeys.end());
}

bool CAlarmManager::IsAlarmMain(const CString& id) const {
    return std::find(kDvrAlarmTypeKeys.begin(), kDvrAlarmTypeKeys.end(), id) != kDvrAlarmTypeKeys.end();
}

void CAlarmManager::GetAlarmSub(CStringArray& ids) const {
    ids.clear();
    for (const SAlarmSub& sub : m_subs) {
        ids.push_back(sub.id);
    }
}

// The reference points into `m_subs`, so it lasts only until a sub-type is added or deleted.
const SAlarmSub& CAlarmManager::FindSub(const CString& id) const {
    static const SAlarmSub kNone;
    const auto found = std::find_if(m_subs.begin(), m_subs.end(), [&](const SAlarmSub& sub) { return sub.id == id; });
    return found == m_subs.end() ? kNone : *found;
}

CString CAlarmManager::AddAlarmSub(const CString& mainType, const CString& name, const CString& levelKey,
                                   const CStringArray& deviceKeys, const std::vector<SChannelTime>& plans) {
    constexpr int kIdLength = 16;
    // The prefix keeps the id apart from those of the main types, which begin with "Dvr_".
    CString id = "Sub_" + CFString::CreateGuid(kIdLength);
    m_subs.push_back({id, mainType, name, deviceKeys, plans});
    // The sub-type must be in the list by now, or its id would be unknown. A refused level key
    // leaves no entry, which amounts to the default level.
    SetAlarmLevel(id, levelKey);
    return id;
}

bool CAlarmManager::SetAlarmSubIds(const CString& id, const CStringArray& deviceKeys,
                                   const std::vector<SChannelTime>& plans) {
    for (SAlarmSub& sub : m_subs) {
        if (sub.id == id) {
            sub.deviceKeys = deviceKeys;
            sub.plans = plans;
            return true;
        }
    }
    return false;
}

bool CAlarmManager::DeleteAlarmSub(const CString& id) {
    if (std::erase_if(m_subs, [&](const SAlarmSub& sub) { return sub.id == id; }) == 0) {
        return false;
    }
    // An entry without its alarm would make `Parse` reject the whole file.
    m_levelKeys.erase(id);
    return true;
}
