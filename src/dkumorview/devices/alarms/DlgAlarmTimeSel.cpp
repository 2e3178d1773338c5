/*
 * Edits a list of time plans, one shown at a time and picked in a combo box. The caller hands over
 * the plans, runs the dialog and then fetches those that were kept. `m_plans` keeps each plan at a
 * fixed place, while `m_positions` tells which of them each item of the box stands for. Edits live
 * in the controls until `StoreShownPlan` writes them back, so it has to run before another plan is
 * shown or the dialog is confirmed.
 */
#include "dkumorview/devices/alarms/DlgAlarmTimeSel.h"

#include "DKuPublicView/IUserRecordTimePanel.h"
#include "DKuPublicView/IUserSelectChannel.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "pavlune/ThemeDataControls.h"

namespace {

constexpr COLORREF kSectionColor = RGB(250, 50, 50);

}  // namespace

void CDlgAlarmTimeSel::SetChannelTime(const std::vector<SChannelTime>* plans, bool isPerChannel, int channelCount) {
    m_plans = *plans;
    m_isPerChannel = isPerChannel;
    m_channelCount = channelCount;
}

int CDlgAlarmTimeSel::ShowModal() {
    return RunModal("DlgAlarmTimeSel.xaml");
}

void CDlgAlarmTimeSel::GetChannelTime(std::vector<SChannelTime>* plans) const {
    plans->clear();
    // Goes by the items of the box, which leaves out the deleted plans that `m_plans` still holds.
    for (const int position : m_positions) {
        plans->push_back(m_plans[position]);
    }
}

int CDlgAlarmTimeSel::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_planBox = FindElementAs<IMFCComboBox>(this, "comb_idx");
    m_channels = FindElementAs<IUserSelectChannel>(this, "ch_sel");
    m_week = FindElementAs<IUserRecordTimePanel>(this, "week_plan");
    m_week->SetSectionColor(kSectionColor);
    ShowElementByName(this, "tb_channel", m_isPerChannel);

    m_positions.clear();
    for (int position = 0; position < std::ssize(m_plans); ++position) {
        AddItem(position);
    }
    ShowItem(0);
    return created;
}

int CDlgAlarmTimeSel::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        Confirm();
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    } else if (source == "add") {
        AddPlan();
    } else if (source == "del") {
        DeletePlan();
    } else if (auto* picked = dynamic_cast<CThemeEventComboBox*>(event); picked && source == "comb_idx") {
        // Must come before `ShowItem`, which overwrites the controls and `m_shownItem`. Storing
        // goes by `m_shownItem`, which still names the plan being left.
        StoreShownPlan();
        ShowItem(picked->GetIndex());
    } else {
        CThemeWindowBase::OnEvent(event);
    }
    return 1;
}

void CDlgAlarmTimeSel::AddItem(int position) {
    m_planBox->SetItemData(m_planBox->AddString(FormatText("%d", position)), position);
    m_positions.push_back(position);
}

void CDlgAlarmTimeSel::ShowItem(int item) {
    // Negative when the box has no such item, as after the last plan is deleted; an empty plan is
    // then shown and the controls are switched off.
    m_shownItem = m_planBox->SetCurSel(item);
    const bool hasPlan = m_shownItem >= 0;
    SChannelTime plan = hasPlan ? m_plans[m_positions[m_shownItem]] : SChannelTime();
    // A plan just added may have no days yet, and the loop reads all of them.
    plan.vecWeek.resize(kDaysPerWeek);
    for (int day = 0; day < kDaysPerWeek; ++day) {
        m_week->SetDaySections(day, plan.vecWeek[day]);
    }
    if (m_isPerChannel) {
        m_channels->SetSelectChannel(plan.vecChannel, m_channelCount);
    }
    m_week->EnablePanel(hasPlan);
    m_channels->EnableSelect(hasPlan && m_isPerChannel);
}

void CDlgAlarmTimeSel::StoreShownPlan() {
    if (m_shownItem < 0) {
        return;
    }
    // Built anew from the controls, so the plan of a type without channels ends up with an empty
    // channel list.
    SChannelTime plan;
    if (m_isPerChannel) {
        m_channels->GetSelectChannel(plan.vecChannel);
    }
    for (int day = 0; day < kDaysPerWeek; ++day) {
        plan.vecWeek.push_back(m_week->GetDaySections(day));
    }
    m_plans[m_positions[m_shownItem]] = std::move(plan);
}

void CDlgAlarmTimeSel::AddPlan() {
    StoreShownPlan();
    // The new plan's number is its place in `m_plans`. After plan 1 of 0, 1 and 2 is deleted, the
    // next one added is 3, so no number is used twice.
    AddItem(static_cast<int>(m_plans.size()));
    m_plans.emplace_back();
    ShowItem(m_planBox->GetCount() - 1);
}

void CDlgAlarmTimeSel::DeletePlan() {
    if (m_shownItem >= 0) {
        // The edits of the deleted plan are not stored. Once its position is gone, `m_shownItem`
        // would name the following plan or lie past the end, until `ShowItem` sets it again.
        m_positions.erase(m_positions.begin() + m_shownItem);
        m_planBox->DeleteString(m_shownItem);
        ShowItem(0);
    }
}

void CDlgAlarmTimeSel::Confirm() {
    if (m_positions.empty()) {
        ShowThemeMessageBox(GetThemeText("DevAlarm_ONE_PLAN"));
        return;
    }
    // `GetChannelTime` reads `m_plans` and not the controls, so the last edits must be stored
    // before closing.
    StoreShownPlan();
    CloseWith(kConfirmed);
}
