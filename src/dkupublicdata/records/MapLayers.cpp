/*
 * Searches, copies and edits map layers with their channels and hotspots. FindIndex does the
 * matching for all three, and its -1 goes straight into GetAt or RemoveAt, which answer with null
 * or remove nothing, so callers need no check of their own. The layer list's methods hold the
 * re-entrant csLock across a whole search, while the methods they call lock it again.
 */
#include "dkupublicdata/records/MapLayers.h"

#include <cstring>

namespace {

/// The first position that matches, or -1.
template <class List, class Matches>
int FindIndex(List& list, Matches matches) {
    for (int index = 0; index < list.GetCount(); ++index) {
        // A layer list can hold null positions; skipping them lets the matcher take a reference.
        if (list.GetAt(index) && matches(*list.GetAt(index))) {
            return index;
        }
    }
    return -1;
}

int FindChannel(const CLayerInfo& layer, const CString& name) {
    return FindIndex(layer.listChannels, [&](const SDevChannelInfo& channel) {
        // The reference keeps the array type, so sizeof gives 64 and not the size of a pointer. A
        // name that fills all 64 bytes without a final zero is then read no further.
        const auto& text = channel.szDisplayName;
        return std::string_view(text, strnlen(text, sizeof text)) == name.Str();
    });
}

int FindHotspot(const CLayerInfo& layer, CString SHotspotInfo::*field, const CString& text) {
    return FindIndex(layer.listHotspots, [&](const SHotspotInfo& hotspot) { return hotspot.*field == text; });
}

CLayerInfo* FindLayerWithHotspot(CDataMap2LayerInfo& layers, const CString& id) {
    return layers.GetAt(FindIndex(layers, [&](CLayerInfo& layer) { return layer.GetHotspotInfoByID(id); }));
}

}  // namespace

int CLayerInfo::DelChObjByID(const CString& id) {
    return listChannels.RemoveAt(FindChannel(*this, id));
}

int CLayerInfo::DelHotspotObjByID(const CString& id) {
    return listHotspots.RemoveAt(FindHotspot(*this, &SHotspotInfo::strText1, id));
}

SHotspotInfo* CLayerInfo::GetHotspotInfoByID(const CString& id) {
    return listHotspots.GetAt(FindHotspot(*this, &SHotspotInfo::strHotspotId, id));
}

CDataMap2LayerInfo::CDataMap2LayerInfo(const CDataMap2LayerInfo& other) {
    *this = other;
}

CDataMap2LayerInfo& CDataMap2LayerInfo::operator=(const CDataMap2LayerInfo& other) {
    // Assigning a list to itself would otherwise clear the layers before they are copied.
    if (this != &other) {
        // Takes both locks without deadlock, even when two threads assign two lists to each other.
        const std::scoped_lock locks(csLock, other.csLock);
        m_layers.clear();
        for (const auto& layer : other.m_layers) {
            // Null positions are copied too, so the selected index means the same position in both
            // lists.
            m_layers.push_back(layer ? std::make_unique<CLayerInfo>(*layer) : nullptr);
        }
        nCurSelLayerIndex = other.nCurSelLayerIndex;
    }
    return *this;
}

int CDataMap2LayerInfo::AddData(CLayerInfo* layer) {
    const CSmartLock lock(&csLock);
    m_layers.push_back(std::unique_ptr<CLayerInfo>(layer));
    return 1;
}

CLayerInfo* CDataMap2LayerInfo::GetAt(int index) {
    const CSmartLock lock(&csLock);
    return index >= 0 && index < GetCount() ? m_layers[index].get() : nullptr;
}

int CDataMap2LayerInfo::GetCount() const {
    const CSmartLock lock(&csLock);
    return static_cast<int>(m_layers.size());
}

void CDataMap2LayerInfo::SetCurSelLayerIndexByID(const CString& id) {
    const CSmartLock lock(&csLock);
    const int index = FindIndex(*this, [&](const CLayerInfo& layer) { return layer.strLayerId == id; });
    if (index >= 0) {
        nCurSelLayerIndex = index;
    }
}

void CDataMap2LayerInfo::RemoveAt(int index) {
    const CSmartLock lock(&csLock);
    if (GetAt(index)) {
        m_layers.erase(m_layers.begin() + index);
    }
}

void CDataMap2LayerInfo::RemoveAll() {
    const CSmartLock lock(&csLock);
    m_layers.clear();
}

CLayerInfo* CDataMap2LayerInfo::GetLayerInfoByChDisplayName(const char* name) {
    const CSmartLock lock(&csLock);
    // The null test comes before the conversion to CString; a null name matches no layer.
    return GetAt(FindIndex(*this, [&](const CLayerInfo& layer) { return name && FindChannel(layer, name) >= 0; }));
}

SHotspotInfo* CDataMap2LayerInfo::GetHotspotObjByID(const CString& id) {
    const CSmartLock lock(&csLock);
    CLayerInfo* layer = FindLayerWithHotspot(*this, id);
    return layer ? layer->GetHotspotInfoByID(id) : nullptr;
}

int CDataMap2LayerInfo::DeleteHotspotByID(const CString& id) {
    const CSmartLock lock(&csLock);
    CLayerInfo* layer = FindLayerWithHotspot(*this, id);
    // Removes one hotspot only: the first with the id in the first layer that has one. A duplicate
    // further on stays.
    return layer && layer->listHotspots.RemoveAt(FindHotspot(*layer, &SHotspotInfo::strHotspotId, id));
}
