#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "classlib/Geometry.h"
#include "dkupublicdata/records/DataRecords.h"

/// A channel placed on a map layer.
struct SDevChannelInfo : SDataDeviceInfo {
    std::int32_t nLayerParam1 = 0;
    std::int32_t nLayerParam2 = 0;
    CPoint ptPos;
    CRect rcArea;
    char szText[64] = {};
    char szDisplayName[64] = {};  ///< the channel's id on its layer
    std::int32_t nLayerParam3 = 0;
};

struct SHotspotInfo {
    std::int32_t nHotspotParam = 0;
    CPoint ptPos;
    CRect rcArea;
    CString strText1;
    CString strText2;
    CString strHotspotId;
};

/// Owns copies of what is added; they never move. A copied list owns its own.
template <class T>
class COwningList {
public:
    COwningList() = default;
    COwningList(const COwningList& other) {
        for (const auto& item : other.m_items) {
            Add(*item);
        }
    }
    COwningList& operator=(COwningList other) {
        m_items.swap(other.m_items);
        return *this;
    }

    void Add(const T& item) { m_items.push_back(std::make_unique<T>(item)); }
    int GetCount() const { return static_cast<int>(m_items.size()); }

    /// Null outside 0 to count - 1.
    T* GetAt(int index) { return Has(index) ? m_items[index].get() : nullptr; }
    const T* GetAt(int index) const { return Has(index) ? m_items[index].get() : nullptr; }
    T* operator[](int index) { return GetAt(index); }
    const T* operator[](int index) const { return GetAt(index); }

    /// False, and nothing happens, outside 0 to count - 1.
    bool RemoveAt(int index) {
        if (!Has(index)) {
            return false;
        }
        m_items.erase(m_items.begin() + index);
        return true;
    }
    void RemoveAll() { m_items.clear(); }

private:
    bool Has(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<std::unique_ptr<T>> m_items;
};

using CDevChList = COwningList<SDevChannelInfo>;
using CHotspotList = COwningList<SHotspotInfo>;

/// One map layer. Every lookup is exact and stops at the first match.
class CLayerInfo {
public:
    /// By `szDisplayName`; 0 when none matches.
    int DelChObjByID(const CString& id);
    /// By `strText1`, not by `strHotspotId`; 0 when none matches.
    int DelHotspotObjByID(const CString& id);
    /// By `strHotspotId`; null when none matches.
    SHotspotInfo* GetHotspotInfoByID(const CString& id);

    CString strLayerText1;
    CString strLayerText2;
    std::int32_t nLayerValue1 = 0;
    std::int32_t nLayerValue2 = 0;
    std::int32_t nLayerValue3 = 0;
    std::int32_t nLayerValue4 = 0;
    double dLayerValue = 0;
    CPoint ptLayerOrigin;
    CString strLayerText3;
    CString strLayerId;
    CDevChList listChannels;
    CHotspotList listHotspots;
};

/// Holds a re-entrant lock for as long as it lives.
class CSmartLock {
public:
    explicit CSmartLock(std::recursive_mutex* lock) : m_guard(*lock) {}

private:
    std::lock_guard<std::recursive_mutex> m_guard;
};

/// Owns the map layers. Every operation holds `csLock`; to go on using what one returned while another thread may
/// remove layers, hold it yourself.
class CDataMap2LayerInfo {
public:
    CDataMap2LayerInfo() = default;
    /// A copy has its own layers and its own lock.
    CDataMap2LayerInfo(const CDataMap2LayerInfo& other);
    CDataMap2LayerInfo& operator=(const CDataMap2LayerInfo& other);

    /// Takes over a layer made with `new`. A null one takes up a position, which only `RemoveAll` frees. Always 1.
    int AddData(CLayerInfo* layer);
    /// Null outside 0 to count - 1.
    CLayerInfo* GetAt(int index);
    int GetCount() const;
    /// Changes nothing when no layer has the id.
    void SetCurSelLayerIndexByID(const CString& id);
    void RemoveAt(int index);
    void RemoveAll();

    /// The first match, layers in order; null or 0 when there is none. Hotspots go by `strHotspotId`.
    CLayerInfo* GetLayerInfoByChDisplayName(const char* name);
    SHotspotInfo* GetHotspotObjByID(const CString& id);
    int DeleteHotspotByID(const CString& id);

    mutable std::recursive_mutex csLock;
    std::int32_t nCurSelLayerIndex = 0;

private:
    std::vector<std::unique_ptr<CLayerInfo>> m_layers;
};

struct CDataMap2Manager {
    std::int32_t nManagerValue = 0;
    CString strManagerText;
};
