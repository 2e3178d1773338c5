/*
 * Offers the week plan view as a control, passing sections, colour and enabled state on to it. The
 * view holds the sections, so reading a day also gives what the user has drawn.
 */
#include "DKuPublicView/IUserRecordTimePanel.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"
#include "usercontrols/weekplan/WeekPlanView.h"

namespace {

// Guards the view's array of days: a day out of range reads as empty, and setting it does nothing.
bool IsDay(int day) {
    return day >= 0 && day < kDaysPerWeek;
}

class CUserRecordTimePanel final : public CDVRObject<CUserRecordTimePanel, CThemeControlBase>,
                                   public IUserRecordTimePanel {
public:
    DaySections GetDaySections(int day) override { return IsDay(day) ? m_view->GetDay(day) : DaySections(); }

    void SetDaySections(int day, DaySections sections) override {
        if (IsDay(day)) {
            m_view->SetDay(day, std::move(sections));
        }
    }

    void EnablePanel(int enable) override { SetIsEnabled(enable != 0); }
    void SetSectionColor(COLORREF color) override { m_view->SetSectionColor(ToQColor(color)); }

private:
    CWeekPlanView* m_view = CElementPeer::Attach(*this, new CWeekPlanView);
};

IDVRClassObjectImp<CUserRecordTimePanel> g_recordTimePanel("UserRecordTimePanel");

}  // namespace
