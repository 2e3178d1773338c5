#pragma once

#include "DKuPublicView/IUserSelectChannel.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgClipConfig.h"

/// The interface's `Show` under another name: every window has a `Show` of its own, which returns nothing.
class CClipConfigInterface : public IKuDlgClipConfig {
    int Show() final { return ShowModal(); }
    virtual int ShowModal() = 0;
};

class CKuDlgClipConfig : public CThemeWindow<CKuDlgClipConfig>, public CClipConfigInterface {
public:
    CKuDlgClipConfig();

    int ShowModal() override;
    void SetClipInfo(const SClipInfo& info) override;
    void SetStringParam(CString text) override { m_stringParam = std::move(text); }
    SClipInfo* GetClipInfoPtr() override { return &m_info; }
    void LoadClipSettings(SClipInfo* info) override;

private:
    enum EMode { kModeStandard = 1, kModeExe = 2, kModeAvi = 4, kModeMp4 = 8 };
    struct SFormat;
    static const SFormat s_formats[];

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void SetMode(const SFormat& format);
    void ShowTimes(bool wholeSpan);
    void ToggleWholeSpan();
    void Browse();

    bool ValidateAndCollect();
    bool CollectKey();
    bool CollectChannels();
    bool CollectFolder();
    /// Empty when the user gives up.
    CString ChooseOtherSaveFolder() const;

    SClipInfo m_info;
    CString m_stringParam;
    bool m_isMailingOn = false;
    IUserSelectChannel* m_channels = nullptr;
    IThemeControlEdit* m_startEdit = nullptr;
    IThemeControlEdit* m_endEdit = nullptr;
    IThemeControlEdit* m_keyEdit = nullptr;
    IThemeEleTextBlock* m_savePath = nullptr;
};
