/*
 * Lets the user choose a colour number for each category and input kind. `CreateElement` pairs
 * each category with its combo box in `m_choices`, and on "Ok" `Save` writes those pairs back. The
 * boxes are looked up in the newly created window, so the pairs are gathered afresh with each
 * creation.
 */
#include "dkumorview/recordings/blackbox/DlgColorConfig.h"

#include <algorithm>

#include "classlib/Diagnostics.h"

namespace {

constexpr int kInputRows = 9;
constexpr int kRowsPerContainer = 2;

}  // namespace

int CDlgColorConfig::Show(std::nullptr_t) {
    return RunModal("DlgColorConfig.xaml");
}

int CDlgColorConfig::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_choices.clear();
    for (const char* category : {CBlackBoxSettings::kAlarmColor, CBlackBoxSettings::kSpeedColor,
                                 CBlackBoxSettings::kAccelerationColor, CBlackBoxSettings::kFenceColor}) {
        AddChoice(category, category);
    }
    FillInputRows();
    return created;
}

void CDlgColorConfig::AddChoice(const CString& category, const CString& boxName) {
    auto* box = FindElementAs<IMFCComboBox>(this, boxName);
    ASSERT(box);
    if (box) {
        // Colour numbers count from 1 and the rows of the box from 0, so 3 selects row 2. A number
        // of 0 or less gives -1, which is no selection.
        box->SetCurSel(std::max(m_settings.GetColorNumber(category), 0) - 1);
        m_choices.push_back({category, box});
    }
}

void CDlgColorConfig::FillInputRows() {
    const std::vector<SBlackBoxKind> kinds = m_settings.GetInputKinds();
    ShowElementByName(this, "Inputs", !kinds.empty());
    for (int row = 0; row < kInputRows; ++row) {
        const bool isUsed = row < std::ssize(kinds);
        // The even row decides for its pair: with three kinds, StackPanel1 is shown for row 2,
        // while row 3 is hidden by its own panel.
        if (row % kRowsPerContainer == 0) {
            ShowElementByName(this, FormatText("StackPanel%d", row / kRowsPerContainer), isUsed);
        }
        SetElementVisibilityByName(this, FormatText("DockPanel%d", row), isUsed ? kVisible : kHidden);
        if (isUsed) {
            SetElementText(this, FormatText("Text%d", row), kinds[row].name);
            AddChoice(kinds[row].key, FormatText("ComboBox%d", row));
        }
    }
}

int CDlgColorConfig::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "Cancel") {
        CloseWith(kCancelled);
    } else if (source != "Ok") {
        CThemeWindowBase::OnEvent(event);
        return 0;
    } else if (Save()) {
        CloseWith(kConfirmed);
    } else {
        // The window stays open after a failure, so the user's choices are not lost.
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    }
    return 1;
}

bool CDlgColorConfig::Save() {
    return m_settings.Edit([this](CIniDocument& document) {
        // All choices go into one edit, so a single result covers them.
        for (const auto& [category, box] : m_choices) {
            document.Set(CBlackBoxSettings::kColorMap, category, box->GetCurSel() + 1);
        }
    });
}
