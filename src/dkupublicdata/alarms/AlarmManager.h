#pragma once

#include <map>

#include "dkupublicdata/alarms/AlarmRecords.h"
#include "dkupublicdata/records/BaseDataInfo.h"

/// The alarm settings of whoever is logged in, for the user-interface thread. Changes stay in memory until `Write`.
/// An alarm id is that of a main type (`kDvrAlarmTypeKeys`) or of a sub-type. Every list is given in the order of
/// adding and replaces what the argument held.
class CAlarmManager {
public:
    /// The file in a user's folder.
    static constexpr const char* kFileName = "alarms.json";
    /// The key and the name of the level that is always there, first.
    static constexpr const char* kDefaultLevelKey = "Default";

    static CAlarmManager* GetData();

    /// The keys of the levels.
    void GetAlarmLevel(CStringArray& keys) const;
    /// The stored level, which may be changed but for its key; null when there is none.
    SAlarmLevel* GetAlarmLevelData(const CString& key) { return m_levels.GetData(key); }
    /// Never null.
    SAlarmLevel* GetDefaultLevel() { return GetAlarmLevelData(kDefaultLevelKey); }
    /// False, with nothing replaced, when the key is empty or taken.
    bool AddAlarmLevel(const SAlarmLevel& level);
    /// Moves every alarm of the level to the default one. False for the default level and for an unknown key.
    bool DeleteAlarmLevel(const CString& key);

    /// The key of an alarm's level, which always exists.
    CString GetAlarmLevel(const CString& id) const;
    /// False when the alarm or the level is unknown.
    bool SetAlarmLevel(const CString& id, const CString& levelKey);

    /// The ids of the main types.
    void GetAlarmIds(CStringArray& ids) const;
    bool IsAlarmMain(const CString& id) const;

    /// The ids of the sub-types. For an id that names none, the four getters below give something empty.
    void GetAlarmSub(CStringArray& ids) const;
    CString GetAlarmSubName(const CString& id) const { return FindSub(id).name; }
    CString GetAlarmSubAlarmMain(const CString& id) const { return FindSub(id).mainType; }
    void GetAlarmSubIds(const CString& id, CStringArray& deviceKeys) const { deviceKeys = FindSub(id).deviceKeys; }
    std::vector<SChannelTime> GetAlarmTimeCh(const CString& id) const { return FindSub(id).plans; }

    /// Returns the new sub-type's id, which is its own also when the name is another's. An unknown level key gives the
    /// default level.
    CString AddAlarmSub(const CString& mainType, const CString& name, const CString& levelKey,
                        const CStringArray& deviceKeys, const std::vector<SChannelTime>& plans);
    /// These two give false for an id that names no sub-type.
    bool SetAlarmSubIds(const CString& id, const CStringArray& deviceKeys, const std::vector<SChannelTime>& plans);
    bool DeleteAlarmSub(const CString& id);

    /// Nonzero while the settings are being edited, which tells the host not to act on them meanwhile.
    void SetLock(int locked) { m_locked = locked != 0; }
    bool IsLocked() const { return m_locked; }

    /// Replaces the settings with those in a folder; the login does that. False, leaving only the default level, when
    /// the file is damaged.
    bool Read(const CString& folder);
    /// Atomic. False when the write fails or the file was damaged; it is then as before.
    bool Write(const CString& folder) const;

private:
    CAlarmManager() { Reset(); }

    void Reset();
    void Parse(const std::string& text);
    const SAlarmSub& FindSub(const CString& id) const;

    CBaseDataInfo<SAlarmLevel> m_levels;
    std::vector<SAlarmSub> m_subs;
    /// By alarm id; an alarm without an entry is on the default level.
    std::map<CString, CString> m_levelKeys;
    bool m_locked = false;
};
