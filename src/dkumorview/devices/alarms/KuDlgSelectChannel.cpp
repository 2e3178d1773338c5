#include "dkumorview/devices/alarms/KuDlgSelectChannel.h"

#include "DKuPublicView/IUserSelectChannel.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/devices/alarms/AlarmTexts.h"

int CKuDlgSelectChannel::ShowModal(CString* channels, int channelCount) {
    m_channels = channels;
    m_channelCount = channelCount;
    return RunModal("Ku_DlgSelectChannel.xaml");
}

int CKuDlgSelectChannel::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_list = FindElementAs<IUserSelectChannel>(this, "ChannelList");
    m_list->SetSelectChannel(ParseChannels(*m_channels, m_channelCount), m_channelCount);
    return created;
}

int CKuDlgSelectChannel::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        std::vector<int> channels;
        m_list->GetSelectChannel(channels);
        *m_channels = FormatChannels(channels);
        Close();
    } else if (source == "Cannel") {
        Close();
    }
    return CThemeWindowBase::OnEvent(event);
}
