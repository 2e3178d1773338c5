/*
 * Lets the user adjust four colour values of a video channel with sliders and default buttons.
 * Notifications from the two views choose the channel, and Refresh reads its colour into m_color,
 * from which the controls are drawn. Slider moves and buttons change m_color first, and WriteColor
 * then passes it to the live view. Positions run from 0 to 100 and are scaled to the range that
 * the channel reports for each value.
 */
#include "dkumorview/accounts/color/UserColorPan.h"

#include <algorithm>

#include "pavlune/ThemeDataControls.h"

/// One of the four values: its slider `name`, its text `name`Text and its button Default`name`.
struct SColorControl {
    using Field = std::int32_t SVideoColor::*;

    static constexpr int kSliderMaximum = 100;

    const char* name;
    Field value;
    Field minimum;
    Field maximum;
    int defaultValue;

    CString TextName() const { return CString(name) + "Text"; }
    CString ButtonName() const { return CString("Default") + name; }

    // Taken in 64 bits, since the difference of two 32-bit limits can overflow 32 bits.
    std::int64_t Range(const SVideoColor& color) const { return std::int64_t{color.*maximum} - color.*minimum; }
    bool IsAdjustable(const SVideoColor& color) const { return Range(color) > 0; }

    int ToPosition(const SVideoColor& color) const {
        // An empty or reversed range would mean a division by zero below or break the precondition
        // of std::clamp.
        if (!IsAdjustable(color)) {
            return 0;
        }
        const std::int64_t within = std::clamp(color.*value, color.*minimum, color.*maximum);
        // Rounds down: 128 in a range of 0 to 255 gives 12800 / 255, which is position 50.
        return static_cast<int>((within - color.*minimum) * kSliderMaximum / Range(color));
    }

    std::int32_t FromPosition(const SVideoColor& color, int position) const {
        // Rounds down as well, so the two conversions are not exact inverses: position 50 in 0 to
        // 255 gives 127, and 127 gives position 49.
        return static_cast<std::int32_t>(color.*minimum + position * Range(color) / kSliderMaximum);
    }
};

namespace {

constexpr SColorControl kControls[] = {
    {"Chroma", &SVideoColor::nChroma, &SVideoColor::nChromaMin, &SVideoColor::nChromaMax, 31},
    {"Brightness", &SVideoColor::nBrightness, &SVideoColor::nBrightnessMin, &SVideoColor::nBrightnessMax, 26},
    {"Contrast", &SVideoColor::nContrast, &SVideoColor::nContrastMin, &SVideoColor::nContrastMax, 23},
    {"Saturation", &SVideoColor::nSaturation, &SVideoColor::nSaturationMin, &SVideoColor::nSaturationMax, 23},
};

}  // namespace

CUserColorPan::~CUserColorPan() {
    // The subjects must still be alive here, because the list holds plain pointers to them.
    for (const SAttachment& attachment : m_attachments) {
        attachment.subject->Detach(attachment.observer);
    }
}

void CUserColorPan::SetVideo(IKuVideoLiveView* liveView, IVideoView* videoView) {
    if (liveView) {
        m_liveView = liveView;
        Observe(videoView, static_cast<IVideoView_Observer*>(this));
        Observe(liveView, static_cast<IKuVideoLiveView_Observer*>(this));
    }
}

void CUserColorPan::Observe(IFSubject* subject, IFObserver* observer) {
    // Only a successful attachment is noted, so the destructor detaches no observer that was
    // refused.
    if (subject && subject->Attach(observer)) {
        m_attachments.push_back({subject, observer});
    }
}

int CUserColorPan::CreateElement(IThemeElement* parent) {
    CThemeControlUserBase::CreateElement(parent);
    for (const SColorControl& control : kControls) {
        if (auto* slider = FindElementAs<IThemeControlSlider>(this, control.name)) {
            slider->SetMinimum(0);
            slider->SetMaximum(SColorControl::kSliderMaximum);
        }
        ShowControl(control);
    }
    return 0;
}

int CUserColorPan::OnVideoViewNotify(int, int channel) {
    Refresh(channel);
    return 1;
}

int CUserColorPan::OnLiveViewChannel(int channel, int) {
    // Until a channel is known, the first one reported is adopted; after that, news of other
    // channels is ignored. OnVideoViewNotify, in contrast, always switches to the channel it is
    // given.
    if (m_channel == kNoChannel || m_channel == channel) {
        Refresh(channel);
    }
    return 0;
}

void CUserColorPan::SetVisibility(VisibilityType visibility) {
    // Set before Refresh, which reads no colour while the pane is hidden.
    m_isShown = visibility == kVisible;
    if (m_isShown) {
        Refresh(m_channel);
    }
    CThemeElementBase::SetVisibility(visibility);
}

void CUserColorPan::Refresh(int channel) {
    // Remembered even when nothing can be read yet, so that showing the pane later reads the right
    // channel.
    m_channel = channel;
    if (!m_liveView) {
        return;
    }
    if (!m_liveView->HasVideo(channel) || !m_isShown || !m_liveView->GetVideoColor(channel, &m_color)) {
        // Drops the former channel's values, which would otherwise stay on display.
        m_color = {};
    }
    for (const SColorControl& control : kControls) {
        ShowControl(control);
    }
}

void CUserColorPan::ShowControl(const SColorControl& control) {
    if (auto* slider = FindElementAs<IThemeControlSlider>(this, control.name)) {
        slider->SetValue(control.ToPosition(m_color));
        SetElementEnabled(slider, control.IsAdjustable(m_color));
    }
    EnableElementTreeByName(this, control.ButtonName(), control.IsAdjustable(m_color));
    ShowValue(control);
}

void CUserColorPan::ShowValue(const SColorControl& control) {
    SetElementText(this, control.TextName(), FormatText("%d", m_color.*control.value));
}

int CUserColorPan::OnEvent(IThemeEvent* event) {
    for (const SColorControl& control : kControls) {
        if (control.IsAdjustable(m_color)) {
            HandleControlEvent(control, event);
        }
    }
    CThemeControlBase::OnEvent(event);
    return 1;
}

void CUserColorPan::HandleControlEvent(const SColorControl& control, IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == control.ButtonName()) {
        // The default may lie outside the channel's range: 31 with a minimum of 40 becomes 40.
        // OnEvent has already made sure that the minimum is below the maximum.
        m_color.*control.value = std::clamp(control.defaultValue, m_color.*control.minimum, m_color.*control.maximum);
        ShowControl(control);
        WriteColor();
    } else if (auto* moved = dynamic_cast<CThemeEventSlider*>(event); moved && source == control.name) {
        m_color.*control.value = control.FromPosition(m_color, moved->GetPosition());
        // Only the text is updated. ShowControl would work the position out again from the rounded
        // value and could pull the slider back, as from 50 to 49.
        ShowValue(control);
        // Other slider codes change just m_color and the text; the channel gets the colour when
        // this one arrives.
        if (moved->GetCode() == kSliderSettled) {
            WriteColor();
        }
    }
}

void CUserColorPan::WriteColor() {
    // Asked again because the video may have ended since the colour was read.
    if (m_liveView->HasVideo(m_channel)) {
        m_liveView->SetVideoColor(m_channel, &m_color);
    }
}
