#include "dkumorview/recordings/clips/UserClipConfig.h"

#include "classlib/Diagnostics.h"
#include "dkumorview/core/TimeText.h"
#include "dkumorview/recordings/clips/ClipSettings.h"
#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

constexpr const char* kSection = "ClipConfig";
/// The setting and its check box.
constexpr const char* kShowTooltips = "ShowTooltips";

CRef<IKuDlgClipConfig> CreateClipDialog() {
    return CreateThemeWindow<IKuDlgClipConfig>("CKuDlgClipConfig");
}

}  // namespace

CUserClipConfig::CUserClipConfig() : m_settings(CDataEnvironment::GetData()->GetPathUser() + "ClipConfig.ini") {}

void CUserClipConfig::SetObserver(IUserClipConfigObserver* observer) {
    ASSERT(observer);
    m_observer = observer;
}

void CUserClipConfig::SetClipInfo(const SClipInfo& info) {
    m_info = info;
    LoadTooltipSwitch();
}

void CUserClipConfig::LoadClipSettings(SClipInfo* info) {
    if (const auto dialog = CreateClipDialog()) {
        dialog->LoadClipSettings(info);
    }
}

void CUserClipConfig::SetClipTimes(COleDateTime a, COleDateTime b) {
    m_info.StartTime = a > b ? b : a;
    m_info.EndTime = a > b ? a : b;
    ShowTimeRange(m_startEdit, m_endEdit, m_info.StartTime, m_info.EndTime);
}

void CUserClipConfig::SetSaveState(int state) {
    ShowElementByName(this, "Save_Tips", state != 0);
    ShowElementByName(this, "Save_Normal", state == 0);
    UpdateLayout();
}

int CUserClipConfig::CreateElement(IThemeElement* parent) {
    const int created = CThemeControlUserBase::CreateElement(parent);
    m_startEdit = FindElementAs<IThemeControlEdit>(this, "StartTime");
    m_endEdit = FindElementAs<IThemeControlEdit>(this, "EndTime");
    LoadTooltipSwitch();
    m_isMailingOn = IsClipMailingOn();
    ShowTimeRange(m_startEdit, m_endEdit, m_info.StartTime, m_info.EndTime);
    return created;
}

int CUserClipConfig::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "Save") {
        // The host may let go of the panel, and of its observer, while the dialog is open.
        const auto keepAlive = CRef<IThemeElement>::Share(this);
        if (RunClip() && GetRefCount() > 1) {
            ReportClose(1);
        }
    } else if (source == "Cancel") {
        ReportClose(0);
    } else if (source == kShowTooltips) {
        SaveTooltipSwitch();
    } else if (dynamic_cast<CThemeEventEdit*>(event)) {
        ReportTypedTime(source);
    } else {
        CThemeControlBase::OnEvent(event);
        return 0;
    }
    return 1;
}

void CUserClipConfig::LoadTooltipSwitch() {
    const int show = m_settings.GetDataInt(kSection, kShowTooltips, 1) == 1;
    SetCheckedByName(this, kShowTooltips, show);
    if (m_observer) {
        m_observer->OnShowTooltips(show);
    }
}

void CUserClipConfig::SaveTooltipSwitch() {
    const int show = GetCheckedByName(this, kShowTooltips);
    if (!m_settings.SetData(kSection, kShowTooltips, show)) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    }
    if (m_observer) {
        m_observer->OnShowTooltips(show);
    }
}

void CUserClipConfig::ReportTypedTime(const CString& editName) {
    const bool isStart = editName == "StartTime";
    if (!m_observer || (!isStart && editName != "EndTime")) {
        return;
    }
    const CString text = GetEditText(isStart ? m_startEdit : m_endEdit);
    if (const std::optional<COleDateTime> time = WithTimeText(isStart ? m_info.StartTime : m_info.EndTime, text)) {
        m_observer->OnClipTimeChanged(*time, isStart ? kClipStart : kClipEnd);
    }
}

void CUserClipConfig::ReportClose(int saved) {
    if (IUserClipConfigObserver* observer = m_observer) {
        observer->OnShowTooltips(0);
        observer->OnClipClose(saved);
    }
}

bool CUserClipConfig::ValidateTimes() {
    return ReadTimeRange(m_startEdit, m_endEdit, m_info.StartTime, m_info.EndTime);
}

bool CUserClipConfig::RunClip() {
    if (!ValidateTimes()) {
        return false;
    }
    m_info.ChannelDownloadAll = 1;
    m_info.Standard = GetCheckedByName(this, "Standard") == 1;
    m_info.Avi = GetCheckedByName(this, "CreateAVI") == 1;
    m_info.Mp4 = GetCheckedByName(this, "CreateMp4") == 1;
    m_info.Exe = GetCheckedByName(this, "CreateExe") == 1;
    ASSERT(m_info.Standard + m_info.Avi + m_info.Mp4 + m_info.Exe == 1);
    m_info.Mailing = m_isMailingOn;
    if (GetCheckedByName(this, "DefaultLocation") == 1) {
        return true;
    }

    const auto dialog = CreateClipDialog();
    if (!dialog) {
        return false;
    }
    dialog->SetClipInfo(m_info);
    const bool isConfirmed = dialog->Show() != 0;
    m_info = *dialog->GetClipInfoPtr();
    return isConfirmed;
}
