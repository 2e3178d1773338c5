/*
 * Keeps the rows of the list control, the names in m_names and the saved settings in step. Row i
 * shows m_names[i], and each name has an area in m_areas. Attach comes first, as it loads both;
 * later changes to the choice or the areas go through FillRows, which restores these rules and
 * saves.
 */
#include "dkumorview/recordings/blackbox/FenceList.h"

#include "dkumorview/include/BlackBoxHost.h"
#include "dkumorview/recordings/blackbox/DlgSelectMapArea.h"

namespace {

constexpr int kColumnWidth = 324;

}  // namespace

void CFenceList::Attach(CListCtrl* list) {
    m_list = list;
    if (m_list) {
        m_list->InsertColumn(0, "", kColumnWidth);
        m_list->ModifyStyle(0, kListSingleSelection);
    }
    m_areas = LoadMapAreas(m_settings);
    m_names = m_settings.GetListedAreas();
    FillRows();
}

void CFenceList::Add() {
    CDlgSelectMapArea picker;
    if (picker.Show(&m_areas, &m_names)) {
        FillRows();
    }
}

void CFenceList::RemoveSelected() {
    const int row = m_list ? m_list->GetSelectedRow() : -1;
    if (row >= 0) {
        m_list->DeleteItem(row);
        m_names.erase(m_names.begin() + row);
        SaveNames();
    }
}

void CFenceList::Edit(const SGpsPoint& centre, int zoom) {
    if (const auto editor = CreateObject<IDlgMapCreateArea>("CDlgMapCreateArea")) {
        editor->EditAreas(m_settings.GetPathName(), centre.longitude, centre.latitude, zoom);
        // The editor is handed only the path of the settings, so its changes are seen by loading
        // the areas again.
        m_areas = LoadMapAreas(m_settings);
        FillRows();
    }
}

void CFenceList::OnClick(int row) {
    if (row >= 0) {
        m_rememberedRow = row;
    } else if (m_list) {
        m_list->SelectRow(m_rememberedRow);
    }
}

std::vector<SGpsPoint> CFenceList::GetSelectedFence() const {
    const int row = m_list ? m_list->GetSelectedRow() : -1;
    return row >= 0 ? m_areas.at(m_names[row]) : std::vector<SGpsPoint>();
}

void CFenceList::FillRows() {
    // Drops names whose area is gone, for instance after Edit. GetSelectedFence relies on this,
    // because at() throws for an unknown name.
    std::erase_if(m_names, [this](const CString& name) { return !m_areas.contains(name); });
    m_rememberedRow = 0;
    if (m_list) {
        m_list->DeleteAllItems();
        for (const CString& name : m_names) {
            m_list->InsertItem(m_list->GetItemCount(), name);
        }
        m_list->SelectRow(m_rememberedRow);
    }
    SaveNames();
}

void CFenceList::SaveNames() {
    if (!m_settings.SetListedAreas(m_names)) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    }
}
