#include "dkumorview/recordings/downloads/KuDlgDvrPlaybackConfig.h"

#include "dkumorview/recordings/clips/ClipSettings.h"
#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

constexpr const char* kSection = "PlaybackConfig";
constexpr const char* kAllChannels = "-1";

CString ReadChannelText(const char* defaultText) {
    return CDataEnvironment::GetData()->GetIniData(kSection, "Channel", defaultText);
}

int ReadNumber(const char* key, int defaultValue) {
    return CDataEnvironment::GetData()->GetIniData(kSection, key, defaultValue);
}

void ReadFlags(SDvrPlaybackConfig& config, bool isBlackFileChecked, bool hasBlackBox) {
    config.DownloadBlackFile = isBlackFileChecked && ReadNumber("DownloadBlackFile", 1) == 1;
    config.DownloadLogFile = ReadNumber("DownloadLogFile", 1) == 1;
    config.BlackOnly = hasBlackBox && ReadNumber("BlackOnly", 0) == 1;
}

bool Write(const SDvrPlaybackConfig& config) {
    return CDataEnvironment::GetData()->EditIniDataUser([&config](CIniDocument& settings) {
        settings.Set(kSection, "Channel", ToChannelText(config.Channels));
        settings.Set(kSection, "DownloadBlackFile", config.DownloadBlackFile);
        settings.Set(kSection, "DownloadLogFile", config.DownloadLogFile);
        settings.Set(kSection, "BlackOnly", config.BlackOnly);
    });
}

}  // namespace

int CKuDlgDvrPlaybackConfig::Show(int channelCount, int blackFileChecked, int blackFileEnabled, int blackBoxAvailable) {
    SetWindowValue(0);
    m_channelCount = channelCount;
    m_isBlackFileChecked = blackFileChecked != 0;
    m_isBlackFileEnabled = blackFileEnabled == 1;
    m_hasBlackBox = blackBoxAvailable != 0;
    return RunModal("Ku_DvrPlaybackConfig.xaml");
}

void CKuDlgDvrPlaybackConfig::GetSettings(SDvrPlaybackConfig* config) {
    if (config) {
        *config = m_config;
    }
}

void CKuDlgDvrPlaybackConfig::LoadSettings(int channelCount, SDvrPlaybackConfig* config, int blackFileChecked,
                                           int /*blackFileEnabled*/, int blackBoxAvailable) {
    m_channelCount = channelCount;
    if (!config) {
        return;
    }
    if (const CString text = ReadChannelText(kAllChannels); text != kAllChannels) {
        std::ranges::copy(ParseChannelText(text), std::back_inserter(config->Channels));
    } else {
        for (int channel = 0; channel < channelCount; ++channel) {
            config->Channels.push_back(channel);
        }
    }
    ReadFlags(*config, blackFileChecked && blackBoxAvailable, blackBoxAvailable != 0);
}

int CKuDlgDvrPlaybackConfig::CreateElement(IThemeElement* parent) {
    m_channels = FindElementAs<IUserSelectChannel>(this, "UserSelectChannel");
    if (m_channels) {
        m_channels->SetSelectChannel(ParseChannelText(ReadChannelText("0")), m_channelCount);
    }
    SDvrPlaybackConfig stored;
    ReadFlags(stored, m_isBlackFileChecked && m_hasBlackBox, m_hasBlackBox);
    SetCheckedByName(this, "DownBlackFlie", stored.DownloadBlackFile);
    SetCheckedByName(this, "DownLog", stored.DownloadLogFile);
    SetCheckedByName(this, "BlackOnly", stored.BlackOnly);
    const int stream = ReadNumber("MainCode", 0);
    SetCheckedByName(this, "MainCode", stream == 1);
    SetCheckedByName(this, "SubCode", stream == 0);
    EnableElementTreeByName(this, "DownBlackFlie", m_isBlackFileEnabled && m_hasBlackBox);
    EnableElementTreeByName(this, "BlackOnly", m_hasBlackBox);
    ApplyBlackOnly();
    return CThemeWindowBase::CreateElement(parent);
}

int CKuDlgDvrPlaybackConfig::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "BlackOnly") {
        ApplyBlackOnly();
    } else if (source == "Ok" && SaveSettings()) {
        CloseWith(kConfirmed);
    } else if (source == "Close" || source == "Cancel") {
        CloseWith(kCancelled);
    }
    CThemeWindowBase::OnEvent(event);
    return 1;
}

void CKuDlgDvrPlaybackConfig::ApplyBlackOnly() {
    EnableElementTreeByName(this, "GroupSelectChannel", GetCheckedByName(this, "BlackOnly") != 1);
}

bool CKuDlgDvrPlaybackConfig::SaveSettings() {
    m_config = {};
    if (m_channels) {
        m_channels->GetSelectChannel(m_config.Channels);
    }
    if (m_config.Channels.empty()) {
        ShowThemeMessageBox(GetThemeText("PlaybackMain_32", "请选择通道"));
        return false;
    }
    m_config.DownloadBlackFile = GetCheckedByName(this, "DownBlackFlie") == 1;
    m_config.DownloadLogFile = GetCheckedByName(this, "DownLog") == 1;
    m_config.BlackOnly = GetCheckedByName(this, "BlackOnly") == 1;
    if (!Write(m_config)) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
        return false;
    }

    if (!IsElementVisible(FindElement("BlackOnly"))) {
        m_config.BlackOnly = 0;
    }
    if (m_config.BlackOnly) {
        m_config.DownloadBlackFile = 1;
        m_config.Channels.clear();
    }
    return true;
}
