#pragma once

#include <QAbstractSlider>

#include "dkumorview/include/BlackBoxHost.h"

/// One day from left to right: its recordings, the marks and the playback position, which is the slider's value in
/// seconds and follows the mouse and the keyboard.
class CTimelineStrip final : public QAbstractSlider, public IPlaybackTimeline {
public:
    CTimelineStrip();

    void SetDay(const COleDateTime& midnight, std::vector<SKuSearchFile> recordings);
    COleDateTime GetPosition() const;
    /// Stays within the day.
    void SetPosition(const COleDateTime& time);
    const std::vector<SEventFlag*>& GetFlags() const { return m_flags; }

    void GetCurrentTime(COleDateTime& time) override { time = GetPosition(); }
    void RemoveFlags(CString kind) override;
    void AddFlags(std::vector<SEventFlag*> flags) override;

private:
    QSize sizeHint() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void PaintHours(QPainter& painter) const;
    QRectF GetBand() const;
    double GetX(const COleDateTime& time) const;

    COleDateTime m_midnight;
    std::vector<SKuSearchFile> m_recordings;
    std::vector<SEventFlag*> m_flags;
};
