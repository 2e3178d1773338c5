#pragma once

#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/include/IUserColorConfigPanel.h"
#include "pavlune/ThemeDataControls.h"

class CUserColorConfigPanel : public CThemeControlUserImp<CUserColorConfigPanel>, public IUserColorConfigPanel {
public:
    int AddRow(CString caption) override;
    int SelectRowIndex(int row, int position) override;
    int SelectRowColor(int row, COLORREF color) override;
    int GetRowColor(int row, COLORREF* color) override;

    int CreateElement(IThemeElement* parent) override;

private:
    IMFCComboBox* FindList(int row);

    int m_rowCount = 0;
};
