#pragma once

#include <QWidget>

class CLiveViewModel;

/// The video windows of one monitor. A click or an arrow key selects one.
class CVideoWall final : public QWidget {
public:
    explicit CVideoWall(CLiveViewModel& model, QWidget* parent = nullptr);

    /// Shows the model's windows `first` to `first + count - 1`; the count is at least 1.
    void SetWindows(int first, int count);

private:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    int GetColumnCount() const;
    /// `place` counts from 0 on this monitor.
    QRect GetArea(int place) const;
    void PaintWindow(QPainter& painter, int place) const;

    CLiveViewModel& m_model;
    int m_first = 0;
    int m_count = 1;
};
