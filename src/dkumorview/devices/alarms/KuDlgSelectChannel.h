#pragma once

#include "dkumorview/core/ThemeWindow.h"

class IUserSelectChannel;

/// Lets the user tick channels.
class CKuDlgSelectChannel : public CThemeWindow<CKuDlgSelectChannel, IThemeWindow> {
public:
    /// `channels` is a text such as "1,2,5", which "Ok" replaces. The dialog result stays 0 either way.
    virtual int ShowModal(CString* channels, int channelCount);

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

private:
    CString* m_channels = nullptr;
    int m_channelCount = 0;
    IUserSelectChannel* m_list = nullptr;
};
