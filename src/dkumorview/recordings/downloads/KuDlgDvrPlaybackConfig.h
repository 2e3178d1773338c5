#pragma once

#include "DKuPublicView/IUserSelectChannel.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgDvrPlaybackConfig.h"

/// The stream is shown as it is stored; the dialog neither stores it nor hands it back.
class CKuDlgDvrPlaybackConfig : public CThemeWindow<CKuDlgDvrPlaybackConfig>, public IKuDlgDvrPlaybackConfig {
public:
    int Show(int channelCount, int blackFileChecked, int blackFileEnabled, int blackBoxAvailable) override;
    void GetSettings(SDvrPlaybackConfig* config) override;
    void LoadSettings(int channelCount, SDvrPlaybackConfig* config, int blackFileChecked, int blackFileEnabled,
                      int blackBoxAvailable) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void ApplyBlackOnly();
    bool SaveSettings();

    SDvrPlaybackConfig m_config;
    int m_channelCount = 4;
    bool m_isBlackFileChecked = false;
    bool m_isBlackFileEnabled = false;
    bool m_hasBlackBox = false;
    IUserSelectChannel* m_channels = nullptr;
};
