#pragma once

#include <QWidget>

class IThemeControl;

/// The widget of a container or a panel: it paints the control's border and lets the control render itself.
class CSurface : public QWidget {
public:
    explicit CSurface(IThemeControl& control) : m_control(control) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IThemeControl& m_control;
};
