#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/recordings/blackbox/BlackBoxSettings.h"
#include "pavlune/ThemeDataControls.h"

/// Chooses the colour of each category of black-box hits.
class CDlgColorConfig : public CThemeWindow<CDlgColorConfig> {
public:
    /// Modal; 1 when the choices were saved. The parameter only sets it apart from the framework's `Show`.
    int Show(std::nullptr_t = nullptr);

private:
    struct SChoice {
        CString category;
        IMFCComboBox* box;
    };

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;
    void AddChoice(const CString& category, const CString& boxName);
    void FillInputRows();
    bool Save();

    CBlackBoxSettings m_settings;
    std::vector<SChoice> m_choices;
};
