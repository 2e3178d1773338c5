#include "dkumorview/recordings/train/UserPlaybackTrainInfo.h"

#include "dkumorview/accounts/UserLabel.h"
#include "dkumorview/recordings/train/UserTrainLight.h"

int CUserPlaybackTrainInfo::CreateElement(IThemeElement* parent) {
    CThemeControlUserBase::CreateElement(parent);
    for (std::size_t row = 0; row < kTrainRows.size(); ++row) {
        m_labels[row] = FindElementAs<CUserLabel>(this, kTrainRows[row].element);
    }
    m_light = FindElementAs<CUserTrainLight>(this, "TrainLight");
    ClearInfo();
    return 0;
}

int CUserPlaybackTrainInfo::OnEvent(IThemeEvent* event) {
    CThemeControlBase::OnEvent(event);
    return 1;
}

int CUserPlaybackTrainInfo::OnPlaybackData(int type, CString data) {
    if (type != kPlaybackDataTrain) {
        return 0;
    }
    const STrainDisplay display = m_reader.Read(data);
    SetElementVisibility(m_light, kVisible);
    if (m_light && display.signal) {
        m_light->SetState(*display.signal);
    }
    ShowRows(display);
    return 1;
}

int CUserPlaybackTrainInfo::OnPlaybackState(int /*value*/, int state) {
    if (state == kPlaybackStopped) {
        ClearInfo();
    }
    return 1;
}

void CUserPlaybackTrainInfo::ClearInfo() {
    ShowRows({});
    SetElementVisibility(m_light, kHidden);
}

void CUserPlaybackTrainInfo::ShowRows(const STrainDisplay& display) {
    for (std::size_t row = 0; row < kTrainRows.size(); ++row) {
        if (m_labels[row]) {
            m_labels[row]->SetText(kTrainRows[row].caption, display.values[row]);
        }
    }
}
