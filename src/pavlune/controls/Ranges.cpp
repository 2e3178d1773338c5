/*
 * Puts a slider and a progress bar on top of Qt widgets. What the user does to the slider leaves
 * as slider events, while values and limits set by code go through SetQuietly and raise none. The
 * progress bar only displays, either a percentage or a busy state.
 */
#include <QProgressBar>
#include <QSlider>

#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeDataControls.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"

namespace {

constexpr int kFullPercent = 100;

class CThemeControlSlider final : public CDVRObject<CThemeControlSlider, CThemeControlBase>,
                                  public virtual IThemeControlSlider {
public:
    CThemeControlSlider() {
        m_slider->setRange(0, kFullPercent);
        AddAttribute<double>("Minimum", [this](double minimum) { SetMinimum(minimum); });
        AddAttribute<double>("Maximum", [this](double maximum) { SetMaximum(maximum); });
        // While the handle is dragged, each new value counts as moving. A change by key or wheel
        // comes with the handle up and counts as settled at once.
        QObject::connect(m_slider, &QSlider::valueChanged,
                         [this] { Raise(m_slider->isSliderDown() ? kSliderMoving : kSliderSettled); });
        // Letting go need not change the value, so the end of a drag is reported separately.
        QObject::connect(m_slider, &QSlider::sliderReleased, [this] { Raise(kSliderSettled); });
    }

    void SetMinimum(double minimum) override { SetQuietly(&QSlider::setMinimum, minimum); }
    void SetMaximum(double maximum) override { SetQuietly(&QSlider::setMaximum, maximum); }
    void SetValue(double value) override { SetQuietly(&QSlider::setValue, value); }

private:
    void SetQuietly(void (QAbstractSlider::*set)(int), double value) {
        // Without the blocker, handlers would take a value set by code for one chosen by the user.
        // It also covers the case where a new limit pushes the current value along. Fractions are
        // rounded to the nearest whole number, so 2.6 is set as 3.
        const QSignalBlocker quiet(m_slider);
        (m_slider->*set)(qRound(value));
    }

    void Raise(ESliderCode code) {
        CThemeEventSlider event(code, m_slider->value());
        FireEvent(&event);
    }

    QSlider* m_slider = CElementPeer::Attach(*this, new QSlider(Qt::Horizontal));
};

class CThemeControlProgressBar final : public CDVRObject<CThemeControlProgressBar, CThemeControlBase>,
                                       public virtual IThemeControlProgressBar {
public:
    CThemeControlProgressBar() {
        m_bar->setTextVisible(false);
        m_bar->setValue(0);
        // QProgressBar shows a busy indicator when its minimum and maximum are both 0.
        AddAttribute<bool>("IsIndeterminate", [this](bool isBusy) { m_bar->setMaximum(isBusy ? 0 : kFullPercent); });
    }

    void SetValue(int percent) override {
        // Restoring the maximum ends a busy state, so any value set makes the bar show progress
        // again. A value of 130 is shown as 100, and -5 as 0.
        m_bar->setMaximum(kFullPercent);
        m_bar->setValue(std::clamp(percent, 0, kFullPercent));
    }

private:
    QProgressBar* m_bar = CElementPeer::Attach(*this, new QProgressBar);
};

IDVRClassObjectImp<CThemeControlSlider> g_slider("Slider");
IDVRClassObjectImp<CThemeControlProgressBar> g_progressBar("ProgressBar");

}  // namespace
