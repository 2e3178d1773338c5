#include "dkumorview/recordings/clips/KuDlgClipConfig.h"

#include "classlib/Diagnostics.h"
#include "dkumorview/core/TimeText.h"
#include "dkumorview/recordings/clips/ClipSettings.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"

struct CKuDlgClipConfig::SFormat {
    EMode mode;
    const char* button;
    std::int32_t SClipInfo::*flag;
};

const CKuDlgClipConfig::SFormat CKuDlgClipConfig::s_formats[] = {
    {kModeStandard, "Clip", &SClipInfo::Standard},
    {kModeExe, "Export", &SClipInfo::Exe},
    {kModeAvi, "AVI", &SClipInfo::Avi},
    {kModeMp4, "MP4", &SClipInfo::Mp4},
};

namespace {

constexpr int kDefaultChannelCount = 4;

CString DefaultFolder() {
    const SDataFileDvrGroup* folder = CKuDataInfo::GetData()->GetDirDefault();
    return folder ? folder->strDirPath : CString();
}

CString ChooseFolderText() {
    return GetThemeText("Sys_SetDirSave", "F请选择保存目录");
}

}  // namespace

CKuDlgClipConfig::CKuDlgClipConfig() {
    m_info.ChannelCount = kDefaultChannelCount;
}

int CKuDlgClipConfig::ShowModal() {
    return RunModal("Ku_DlgClipConfig.xaml");
}

void CKuDlgClipConfig::SetClipInfo(const SClipInfo& info) {
    ASSERT(info.ChannelCount > 0 || info.ChannelCount == kChannelCountUnknown);
    m_info = info;
}

void CKuDlgClipConfig::LoadClipSettings(SClipInfo* info) {
    if (info) {
        ReadClipSettings(*info);
    }
}

int CKuDlgClipConfig::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_channels = FindElementAs<IUserSelectChannel>(this, "UserSelectChannel");
    m_startEdit = FindElementAs<IThemeControlEdit>(this, "ClipPoint1");
    m_endEdit = FindElementAs<IThemeControlEdit>(this, "ClipPoint2");
    m_keyEdit = FindElementAs<IThemeControlEdit>(this, "Key");
    m_savePath = FindElementAs<IThemeEleTextBlock>(this, "SavePath");

    if (m_channels) {
        m_info.Channels = ReadClipChannels();
        m_channels->SetSelectChannel(m_info.Channels,
                                     m_info.ChannelCount > 0 ? m_info.ChannelCount : kNamedChannelCount);
    }

    const int isClipAll = ReadIsClipAll();
    SetCheckedByName(this, "ClipAllTime", isClipAll);
    ShowElementByName(this, "ClipAllTime", CDataEnvironment::GetData()->GetIniData("Show", "DownloadPB", 1) != 0);
    ShowTimes(isClipAll != 0);

    m_isMailingOn = IsClipMailingOn();
    if (!m_isMailingOn) {
        m_info.Mailing = 0;
    }
    SetCheckedByName(this, "Mailing", m_info.Mailing);
    SetCheckedByName(this, "EnableKey", 0);
    EnableElementTree(m_keyEdit, 0);
    const auto* format = std::ranges::find(s_formats, 1, [this](const SFormat& entry) { return m_info.*entry.flag; });
    SetMode(format == std::end(s_formats) ? s_formats[0] : *format);

    if (m_info.SavePath.IsEmpty()) {
        m_info.SavePath = DefaultFolder();
    }
    SetTextBlockText(m_savePath, m_info.SavePath);
    SetCheckedByName(this, "DownloadBk", m_info.DownloadBk);
    return created;
}

int CKuDlgClipConfig::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    const auto* format = std::ranges::find(s_formats, source.Str(), &SFormat::button);
    if (format != std::end(s_formats)) {
        SetMode(*format);
    } else if (source == "Close" || source == "Cancel") {
        CloseWith(kCancelled);
    } else if (source == "Ok" && ValidateAndCollect()) {
        CloseWith(kConfirmed);
    } else if (source == "Browse") {
        Browse();
    } else if (source == "EnableKey") {
        EnableElementTree(m_keyEdit, GetCheckedByName(this, "EnableKey"));
    } else if (source == "Mailing") {
        m_info.Mailing = GetCheckedByName(this, "Mailing");
    } else if (source == "ClipAllTime") {
        ToggleWholeSpan();
    }
    return 1;
}

void CKuDlgClipConfig::SetMode(const SFormat& format) {
    SetCheckedByName(this, format.button, 1);
    ShowElementByName(this, "ShowKey", format.mode == kModeExe);
    ShowElementByName(this, "ExportTip", format.mode == kModeExe);
    ShowElementByName(this, "Mailing", m_isMailingOn && (format.mode == kModeAvi || format.mode == kModeMp4));
}

void CKuDlgClipConfig::ShowTimes(bool wholeSpan) {
    ShowTimeRange(m_startEdit, m_endEdit, wholeSpan ? m_info.AllStartTime : m_info.StartTime,
                  wholeSpan ? m_info.AllEndTime : m_info.EndTime);
}

void CKuDlgClipConfig::ToggleWholeSpan() {
    const bool wholeSpan = GetCheckedByName(this, "ClipAllTime") == 1;
    ShowTimes(wholeSpan);
    if (!SaveIsClipAll(wholeSpan)) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    }
}

void CKuDlgClipConfig::Browse() {
    if (const CString folder = CFSystemApi::SetDir("", ""); !folder.IsEmpty()) {
        SetTextBlockText(m_savePath, folder);
    }
}

bool CKuDlgClipConfig::ValidateAndCollect() {
    if (!ReadTimeRange(m_startEdit, m_endEdit, m_info.StartTime, m_info.EndTime) || !CollectKey()) {
        return false;
    }
    for (const SFormat& format : s_formats) {
        m_info.*format.flag = GetCheckedByName(this, format.button) == 1;
    }
    m_info.Mailing = m_isMailingOn && (m_info.Avi || m_info.Mp4) && GetCheckedByName(this, "Mailing") == 1;
    if (!CollectChannels()) {
        return false;
    }
    IThemeElement* blackBox = FindElement("DownloadBk");
    m_info.DownloadBk = IsElementVisible(blackBox) && GetChecked(blackBox) == 1;
    if (!CollectFolder()) {
        return false;
    }
    const bool isSaved = SaveClipSettings(m_info, GetCheckedByName(this, "ClipAllTime") == 1);
    if (!isSaved) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    }
    return isSaved;
}

bool CKuDlgClipConfig::CollectKey() {
    m_info.Key = GetCheckedByName(this, "EnableKey") == 1 ? GetEditText(m_keyEdit) : CString();
    if (m_info.Key.Find(";") < 0) {
        return true;
    }
    ShowThemeMessageBox(
        FormatText(GetThemeText("Sys_InputExcept", "F请不要在 %s 中输入以下字符: %s"), GetThemeText("Sys_Key"), ";"));
    SetElementFocus(m_keyEdit);
    return false;
}

bool CKuDlgClipConfig::CollectChannels() {
    if (m_channels) {
        m_channels->GetSelectChannel(m_info.Channels);
    }
    if (m_info.Channels.empty()) {
        ShowThemeMessageBox(GetThemeText("Main_1", "F请选择通道"));
    }
    return !m_info.Channels.empty();
}

bool CKuDlgClipConfig::CollectFolder() {
    CString folder = GetTextBlockText(m_savePath);
    if (folder.IsEmpty()) {
        ShowThemeMessageBox(ChooseFolderText());
    } else if (folder == m_info.SourcePath && !m_info.Exe) {
        folder = ChooseOtherSaveFolder();
    }
    if (!folder.IsEmpty()) {
        m_info.SavePath = folder;
    }
    return !folder.IsEmpty();
}

CString CKuDlgClipConfig::ChooseOtherSaveFolder() const {
    CString folder = DefaultFolder();
    if (!folder.IsEmpty() && folder != m_info.SourcePath) {
        return folder;
    }
    const CString sameFolder =
        GetThemeText("PlaybackMain_21", "F剪辑的源文件的目录和保存目录一致 \n%s\n 请重新设置一个目录");
    do {
        ShowThemeMessageBox(FormatText(sameFolder, m_info.SourcePath));
        folder = CFSystemApi::DirNameFormat(CFSystemApi::SetDir(ChooseFolderText(), ""));
    } while (folder == CFSystemApi::DirNameFormat(m_info.SourcePath));
    return folder;
}
