#pragma once

#include <map>

#include "dkupublicdata/records/BaseDataInfo.h"

/// A patrol scheme: the keys of the channel groups that it runs through, and how long it dwells on each.
class CDataPatrolItem {
public:
    explicit CDataPatrolItem(const CString& name = {}) : m_name(name) {}

    CString GetName() const { return m_name; }
    int GetCount() const { return static_cast<int>(m_groupKeys.size()); }
    /// Empty outside 0 to count - 1. The group may have been deleted since.
    CString GetChannelGroup(int index) const { return index >= 0 && index < GetCount() ? m_groupKeys[index] : ""; }
    void AddData(const CString& groupKey) { m_groupKeys.push_back(groupKey); }

    /// In seconds.
    int GetTimer() const { return m_seconds; }
    void SetTimer(int seconds) { m_seconds = seconds; }

private:
    CString m_name;
    CStringArray m_groupKeys;
    int m_seconds = 30;
};

/// The patrol schemes, under their names as keys. `DeleteData` deletes a scheme with its record.
class CDataPatrol : public CBaseDataInfo<SDataPatrol> {
public:
    /// The store reads its schemes from this file in the configuration folder.
    static constexpr const char* kFileName = "config.ini";

    using CBaseDataInfo::AddData;
    /// Appends an empty scheme; null when the name is empty or taken.
    CDataPatrolItem* AddData(const CString& name);
    /// Null when there is none.
    CDataPatrolItem* GetDataEx(const CString& name);
    CDataPatrolItem* GetDataExByIndex(int index);

    using CBaseDataInfo::Read;
    using CBaseDataInfo::Write;
    /// Replaces the schemes with those of an INI file. False, leaving none, when the file is damaged.
    bool Read(const CString& path);
    /// Replaces the schemes in an INI file and keeps its other sections. False when the write fails or the file is
    /// damaged; it is then as before.
    bool Write(const CString& path);

protected:
    void OnAdded(SDataPatrol& record) override;
    void OnLeaving(std::span<SDataPatrol* const> records) override;

private:
    std::map<CString, CDataPatrolItem> m_schemes;
};
