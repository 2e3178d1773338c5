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

    /// `AddData` without the copy, and without a table's own `AddData` or `GetData`: for reading the table's file. Null
    /// when the key is taken.
    T* AddMoved(T&& record);

protected:
    int DeleteDataSet(const CString& key) { return static_cast<int>(m_byKey.erase(key)); }
    int DeleteDataSetId(std::int32_t id) {
        const bool isThere = id >= 0 && id < std::ssize(m_byId) && m_byId[id];
        if (isThere) {
            m_byId[id] = nullptr;
        }
        return isThere;
    }

    /// `AddData` for a table that gives the stored record instead; null when refused.
    T* AddAndGet(const T& record) { return AddData(record) ? m_order.At(m_order.Size() - 1) : nullptr; }

    /// For a table that keeps links. Records that leave are already out of the order but still alive.
    virtual void OnAdded(T& /*record*/) {}
    virtual void OnLeaving(std::span<T* const> /*records*/) {}

private:
    struct SStored {
        /// A record of a large table is costly to move, so it is moved once, into its place.
        SStored(T&& stored, std::uint64_t at) : record(std::move(stored)), place(at) {}

        T record;
        std::uint64_t place;  ///< in `m_order`
    };

    using Place = typename std::map<CString, SStored>::iterator;

    /// Gives the record its id and its empty texts their defaults.
    void Number(T& record) const;
    /// `where` is the place for the key, or the end.
    T& Store(T&& record, Place where);
    T& Insert(T&& record, Place where);

    std::int32_t m_counter = 0;
    std::uint64_t m_places = 0;
    std::map<CString, SStored> m_byKey;
    /// By id, which the counter gives from 0 on; null where there is none.
    std::vector<T*> m_byId;
    COrderList<T> m_order;
};

template <class T>
CBaseDataInfo<T>::CBaseDataInfo(const CBaseDataInfo& other) : m_counter(other.m_counter) {
    for (const T* record : other) {
        Insert(T(*record), m_byKey.end());
    }
}

template <class T>
CBaseDataInfo<T>& CBaseDataInfo<T>::operator=(const CBaseDataInfo& other) {
    if (this != &other) {
        Delete();
        m_counter = other.m_counter;
        for (const T* record : other) {
            OnAdded(Insert(T(*record), m_byKey.end()));
        }
    }
    return *this;
}

template <class T>
T& CBaseDataInfo<T>::Insert(T&& record, Place where) {
    const CString key = record.strSid;
    SStored& stored = m_byKey.try_emplace(where, key, std::move(record), m_places++)->second;
    const auto id = static_cast<std::size_t>(stored.record.nId);
    if (id >= m_byId.size()) {
        m_byId.resize(id + 1);
    }
    // After `Init` an id may be given again, and then the first record keeps it.
    if (!m_byId[id]) {
        m_byId[id] = &stored.record;
    }
    m_order.Append(&stored.record, stored.place);
    return stored.record;
}

template <class T>
void CBaseDataInfo<T>::Number(T& record) const {
    record.nId = m_counter;
    if (record.strSid.IsEmpty()) {
        record.strSid.Format("%d", record.nId);
    }
    if (record.strName.IsEmpty()) {
        record.strName = record.strSid;
    }
}

template <class T>
T& CBaseDataInfo<T>::Store(T&& record, Place where) {
    ++m_counter;
    T& stored = Insert(std::move(record), where);
    OnAdded(stored);
    return stored;
}

template <class T>
int CBaseDataInfo<T>::AddData(const T& record) {
    T copy = record;
    Number(copy);
    if (GetData(copy.strSid)) {
        Diagnostics().Trace("CMS_Clent_error: the same sid");
        return 0;
    }
    Store(std::move(copy), m_byKey.end());
    return 1;
}

template <class T>
T* CBaseDataInfo<T>::AddMoved(T&& record) {
    Number(record);
    // One search finds whether the key is taken and where it goes.
    const Place where = m_byKey.lower_bound(record.strSid);
    if (where != m_byKey.end() && where->first == record.strSid) {
        Diagnostics().Trace("CMS_Clent_error: the same sid");
        return nullptr;
    }
    return &Store(std::move(record), where);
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
    return id >= 0 && id < std::ssize(m_byId) ? m_byId[id] : nullptr;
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
