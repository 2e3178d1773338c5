#pragma once

#include <functional>

#include <QWidget>

#include "dkumorview/include/IUserClipConfig.h"

class QLabel;

/// The plug-in's clip panel, with the clip's length as its tip.
class CClipPane final : public QWidget, private IUserClipConfigObserver {
public:
    explicit CClipPane(std::function<void(const SClipInfo&)> onSaved);

    /// Proposes a few minutes from that moment on. "Cancel" goes back to them.
    void Propose(const COleDateTime& start, int channelCount);

private:
    void OnClipClose(int saved) override;
    void OnShowTooltips(int show) override;
    void OnClipTimeChanged(COleDateTime time, int which) override;

    void Load(const COleDateTime& start, const COleDateTime& end);
    void ShowLength();

    std::function<void(const SClipInfo&)> m_onSaved;
    SClipInfo m_proposal;
    COleDateTime m_start;
    COleDateTime m_end;
    QLabel* m_length;
    IUserClipConfig* m_panel;
};
