#pragma once

#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/include/IUserPlaybackTrainInfo.h"
#include "dkumorview/recordings/train/TrainRecord.h"
#include "dkupublicdata/settings/DataEnvironment.h"

class CUserLabel;
class CUserTrainLight;

class CUserPlaybackTrainInfo : public CThemeControlUserImp<CUserPlaybackTrainInfo>, public IUserPlaybackTrainInfo {
public:
    explicit CUserPlaybackTrainInfo(const CString& programFolder = CDataEnvironment::GetData()->GetPathExe())
        : m_reader(programFolder) {}

    int OnPlaybackData(int type, CString data) override;
    int OnPlaybackState(int value, int state) override;
    IThemeElement* GetElement() override { return this; }
    void ClearInfo() override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void ShowRows(const STrainDisplay& display);

    std::array<CUserLabel*, kTrainRows.size()> m_labels{};
    CUserTrainLight* m_light = nullptr;
    CTrainRecordReader m_reader;
};
