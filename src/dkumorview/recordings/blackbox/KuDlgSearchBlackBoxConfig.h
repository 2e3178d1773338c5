#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/recordings/blackbox/BlackBoxFilter.h"
#include "dkumorview/recordings/blackbox/FenceList.h"
#include "dkumorview/recordings/blackbox/KindCheckGroup.h"

/// The conditions of a black-box search.
class CKuDlgSearchBlackBoxConfig : public CThemeWindow<CKuDlgSearchBlackBoxConfig> {
public:
    /// Starts from the filter's time window and the saved conditions. After "Search" it returns 1, with the conditions
    /// saved and in the filter; otherwise 0, with both as before. The map's view is handed on to the area editor.
    int Show(SBlackBoxFilter* filter, double mapCentreX, double mapCentreY, double mapZoom);

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void ShowDays();
    void ShowConditions();
    /// Enables what belongs to a limit's or a category's box exactly when the box is ticked.
    void FollowBox(const CString& name);
    int OnCalendar(IThemeEvent* event);
    int OnCommand(IThemeEvent* event);
    int OnTick(IThemeEvent* event);
    int OnAreaList(IThemeEvent* event);

    /// These tell the user what is wrong.
    bool CheckSpeeds();
    bool Save();
    bool Refuse(const CString& message, const CString& field);

    void FillFilter();
    bool IsTicked(const CString& name);
    CString GetValue(const CString& name);

    CBlackBoxSettings m_settings;
    SBlackBoxFilter* m_filter = nullptr;
    IThemeControlEdit* m_startTime = nullptr;
    IThemeControlEdit* m_endTime = nullptr;
    CKindCheckGroup m_alarms{this, "Alarm", 6};
    CKindCheckGroup m_inputs{this, "Input", 9};
    CFenceList m_fences;
    SGpsPoint m_mapCentre = {-1, -1};
    double m_mapZoom = -1;
};
