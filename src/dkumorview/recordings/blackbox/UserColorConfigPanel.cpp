#include "dkumorview/recordings/blackbox/UserColorConfigPanel.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMostRows = 6;
constexpr int kRowsPerContainer = 2;
/// In the order of the markup's lists.
constexpr std::array kPalette = {RGB(255, 0, 0),   RGB(240, 79, 49), RGB(240, 175, 81),  RGB(255, 255, 0),
                                 RGB(96, 187, 70), RGB(0, 0, 255),   RGB(238, 130, 238), RGB(255, 255, 255)};

void ShowRow(IThemeElement* panel, int row, bool visible) {
    ShowElementByName(panel, FormatText("StackPanel%d", row / kRowsPerContainer), visible);
    ShowElementByName(panel, FormatText("DockPanel%d", row), visible);
}

}  // namespace

int CUserColorConfigPanel::CreateElement(IThemeElement* parent) {
    const int created = CThemeControlUserBase::CreateElement(parent);
    for (int row = 0; row < kMostRows; ++row) {
        ShowRow(this, row, false);
    }
    return created;
}

int CUserColorConfigPanel::AddRow(CString caption) {
    if (m_rowCount >= kMostRows) {
        return -1;
    }
    const int row = m_rowCount++;
    ShowRow(this, row, true);
    SetElementText(this, FormatText("Text%d", row), caption);
    return row;
}

int CUserColorConfigPanel::SelectRowIndex(int row, int position) {
    IMFCComboBox* list = FindList(row);
    return list && list->SetCurSel(position) == position;
}

int CUserColorConfigPanel::SelectRowColor(int row, COLORREF color) {
    const auto* found = std::ranges::find(kPalette, color);
    return found != kPalette.end() && SelectRowIndex(row, static_cast<int>(found - kPalette.begin()));
}

int CUserColorConfigPanel::GetRowColor(int row, COLORREF* color) {
    IMFCComboBox* list = FindList(row);
    const int position = list ? list->GetCurSel() : -1;
    if (position < 0 || !color) {
        return 0;
    }
    *color = position < std::ssize(kPalette) ? kPalette[position] : 0;
    return 1;
}

IMFCComboBox* CUserColorConfigPanel::FindList(int row) {
    return FindElementAs<IMFCComboBox>(this, FormatText("ComboBox%d", row));
}
