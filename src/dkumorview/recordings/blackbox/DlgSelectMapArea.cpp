/*
 * Runs a modal checklist of map areas on two pointers that must stay valid until it closes.
 * Creation fills the list from them, and only "Ok" writes the ticks back, so a cancelled dialog
 * leaves the caller's choice as it was.
 */
#include "dkumorview/recordings/blackbox/DlgSelectMapArea.h"

#include "classlib/Diagnostics.h"

int CDlgSelectMapArea::Show(const MapAreas* areas, CStringArray* chosen) {
    ASSERT(areas);
    ASSERT(chosen);
    m_areas = areas;
    m_chosen = chosen;
    return areas && chosen ? RunModal("Ku_DlgSelectMapArea.xaml") : kCancelled;
}

int CDlgSelectMapArea::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_list = FindElementAs<IUserCheckButtonList>(this, "CheckButtonList");
    if (m_list) {
        for (const auto& [name, points] : *m_areas) {
            m_list->AddItem(name, name, 0);
        }
        // Items are ticked by name, so they have to be added first.
        for (const CString& name : *m_chosen) {
            m_list->SetItemCheck(name, 1);
        }
    }
    return created;
}

int CDlgSelectMapArea::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    // Without the list "Ok" is left unhandled and the dialog stays open.
    if (source == "Ok" && m_list) {
        m_list->GetCheckedItems(*m_chosen);
        CloseWith(kConfirmed);
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    } else {
        return 0;
    }
    return 1;
}
