#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "dkupublicdata/records/DataRecords.h"
#include "dkupublicdata/records/OrderList.h"

/// Owns records of one kind and finds them by key (case-sensitive), by id and by position in the order of adding.
/// A stored record never moves: a pointer to it is good until it is deleted. Sends no notices and takes no lock.
/// Adding, finding and deleting a record cost log n; so does finding one by position once records have been deleted.
template <class T>
class CBaseDataInfo {
public:
    CBaseDataInfo() = default;
    /// A copy owns its own records, with the same ids and order.
    CBaseDataInfo(const CBaseDataInfo& other);
    CBaseDataInfo& operator=(const CBaseDataInfo& other);
    virtual ~CBaseDataInfo() = default;

protected:
    virtual int DeleteDataSetVector(std::int32_t id, CString key);

public:
    /// Stores a copy under the next id. An empty key becomes that id's text and an empty name becomes the key.
    /// 0 when the key is taken.
    virtual int AddData(const T& record);
    /// 0 when no record has the key.
    virtual int DeleteData(CString key);
    /// Null when there is none.
    virtual T* GetData(std::int32_t id);
    virtual T* GetData(CString key);

    /// A table that keeps a record file overrides both. `Read` may throw, which ends `ReadFile`.
    virtual void Write(CFile* file, const T& record);
    virtual void Read(CFile* file, T& record);
    /// Adds the records of a file that begins with their count, up to the first that cannot be read whole.
    /// Expects an empty container.
    virtual void ReadFile(CFile* file);
    virtual int LoadFormWebServer(std::uint32_t* value);

    std::int32_t GetCount() const { return m_order.Size(); }
    /// Null outside 0 to count - 1.
    T* GetDataByIndex(std::int32_t index) const {
        return index >= 0 && index < GetCount() ? m_order.At(index) : nullptr;
    }
    /// `for (T* record : table)` walks in the order of adding; do not add or delete meanwhile.
    auto begin() const { return m_order.begin(); }
    auto end() const { return m_order.end(); }

    /// Restarts the numbering; the records stay.
    void Init() { m_counter = 0; }
    /// Removes every record and restarts the numbering.
    void Delete();

protected:
    int DeleteDataSet(const CString& key) { return static_cast<int>(m_byKey.erase(key)); }
    int DeleteDataSetId(std::int32_t id) { return static_cast<int>(m_byId.erase(id)); }

    /// `AddData` for a table that gives the stored record instead; null when refused.
    T* AddAndGet(const T& record) { return AddData(record) ? m_order.At(m_order.Size() - 1) : nullptr; }

public:
    /// `AddData` without the copy, and without a table's own `AddData`: for reading the table's file. Null when the
    /// key is taken.
    T* AddMoved(T&& record);

protected:
    /// For a table that keeps links. Records that leave are already out of the order but still alive.
    virtual void OnAdded(T& /*record*/) {}
    virtual void OnLeaving(std::span<T* const> /*records*/) {}

private:
    struct SStored {
        T record;
        std::uint64_t place;  ///< in `m_order`
    };

    T& Insert(T record);

    std::int32_t m_counter = 0;
    std::uint64_t m_places = 0;
    std::map<CString, SStored> m_byKey;
    std::map<std::int32_t, T*> m_byId;
    COrderList<T> m_order;
};

template <class T>
CBaseDataInfo<T>::CBaseDataInfo(const CBaseDataInfo& other) : m_counter(other.m_counter) {
    for (const T* record : other) {
        Insert(*record);
    }
}

template <class T>
CBaseDataInfo<T>& CBaseDataInfo<T>::operator=(const CBaseDataInfo& other) {
    if (this != &other) {
        Delete();
        m_counter = other.m_counter;
        for (const T* record : other) {
            OnAdded(Insert(*record));
        }
    }
    return *this;
}

template <class T>
T& CBaseDataInfo<T>::Insert(T record) {
    const CString key = record.strSid;
    // Records that come in the order of their keys, as those read back often do, go in without a search.
    SStored& stored = m_byKey.try_emplace(m_byKey.end(), key, SStored{std::move(record), m_places++})->second;
    m_byId.emplace_hint(m_byId.end(), stored.record.nId, &stored.record);
    m_order.Append(&stored.record, stored.place);
    return stored.record;
}

template <class T>
int CBaseDataInfo<T>::AddData(const T& record) {
    return AddMoved(T(record)) != nullptr;
}

template <class T>
T* CBaseDataInfo<T>::AddMoved(T&& record) {
    T& copy = record;
    copy.nId = m_counter;
    if (copy.strSid.IsEmpty()) {
        copy.strSid.Format("%d", copy.nId);
    }
    if (copy.strName.IsEmpty()) {
        copy.strName = copy.strSid;
    }
    if (GetData(copy.strSid)) {
        Diagnostics().Trace("\n\rCMS_Clent_error: the same sid");
        return nullptr;
    }
    ++m_counter;
    T& stored = Insert(std::move(copy));
    OnAdded(stored);
    return &stored;
}

template <class T>
int CBaseDataInfo<T>::DeleteData(CString key) {
    T* record = GetData(key);
    if (!record) {
        return 0;
    }
    key = record->strSid;
    DeleteDataSetId(record->nId);
    DeleteDataSetVector(record->nId, key);
    OnLeaving({&record, 1});
    return DeleteDataSet(key);
}

template <class T>
int CBaseDataInfo<T>::DeleteDataSetVector(std::int32_t /*id*/, CString key) {
    const auto found = m_byKey.find(key);
    return found != m_byKey.end() && m_order.Remove(found->second.place);
}

template <class T>
T* CBaseDataInfo<T>::GetData(std::int32_t id) {
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

template <class T>
T* CBaseDataInfo<T>::GetData(CString key) {
    const auto found = m_byKey.find(key);
    return found == m_byKey.end() ? nullptr : &found->second.record;
}

template <class T>
void CBaseDataInfo<T>::Delete() {
    const std::vector<T*> leaving = m_order.Take();
    m_byId.clear();
    OnLeaving(leaving);
    m_byKey.clear();
    m_counter = 0;
}

template <class T>
void CBaseDataInfo<T>::Write(CFile* /*file*/, const T& /*record*/) {
    ASSERT(!"this table has no record file");
}

template <class T>
void CBaseDataInfo<T>::Read(CFile* /*file*/, T& /*record*/) {
    ASSERT(!"this table has no record file");
}

template <class T>
void CBaseDataInfo<T>::ReadFile(CFile* file) {
    Init();
    std::int32_t count = 0;
    if (file->Read(&count, sizeof count) != sizeof count) {
        return;
    }
    try {
        for (; count > 0; --count) {
            const std::int64_t start = file->GetPosition();
            T record;
            Read(file, record);
            if (file->HasReadPastEnd() || file->GetPosition() == start) {
                return;
            }
            AddData(record);
        }
    } catch (...) {
        TRACE("the record file is damaged");
    }
}

template <class T>
int CBaseDataInfo<T>::LoadFormWebServer(std::uint32_t* /*value*/) {
    ASSERT(!"this table is not kept on a web server");
    return 0;
}

extern template class CBaseDataInfo<SDataDeviceInfo>;
extern template class CBaseDataInfo<SDataCarInfo>;
extern template class CBaseDataInfo<SDataGroupInfo>;
extern template class CBaseDataInfo<SDataChannelInfo>;
extern template class CBaseDataInfo<SDataChannelGroup>;
extern template class CBaseDataInfo<SDataChannelGroupItem>;
extern template class CBaseDataInfo<SDataFileDvrGroup>;
extern template class CBaseDataInfo<SDataFileDvrGroupItem>;
extern template class CBaseDataInfo<SDataUserPermission>;
extern template class CBaseDataInfo<SDataPatrol>;
extern template class CBaseDataInfo<SDataMap2OverlayInfo>;
extern template class CBaseDataInfo<SKuDownload>;
