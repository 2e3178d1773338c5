#include "kumain/sample/SampleCameras.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <QPainter>

namespace {

constexpr int kHighestValue = 63;
/// The values that leave a picture as it is.
constexpr SVideoColor kNeutral = {.nBrightness = 26,
                                  .nContrast = 23,
                                  .nSaturation = 23,
                                  .nChroma = 31,
                                  .nBrightnessMax = kHighestValue,
                                  .nContrastMax = kHighestValue,
                                  .nSaturationMax = kHighestValue,
                                  .nChromaMax = kHighestValue};

/// The scene is drawn on a canvas of this size, which is stretched over the window.
constexpr int kWidth = 160;
constexpr int kHeight = 100;
constexpr int kHorizon = 56;

QColor Adjust(const QColor& original, const SVideoColor& color) {
    const auto offset = [](int value, int neutral) { return static_cast<float>(value - neutral) / kHighestValue; };
    const auto gain = [](int value, int neutral) { return static_cast<float>(value) / static_cast<float>(neutral); };
    const float hue = original.hslHueF() + offset(color.nChroma, kNeutral.nChroma);
    const float saturation = original.hslSaturationF() * gain(color.nSaturation, kNeutral.nSaturation);
    const float lightness = 0.5F + (original.lightnessF() - 0.5F) * gain(color.nContrast, kNeutral.nContrast) +
                            offset(color.nBrightness, kNeutral.nBrightness);
    return QColor::fromHslF(hue - std::floor(hue), std::clamp(saturation, 0.0F, 1.0F),
                            std::clamp(lightness, 0.0F, 1.0F));
}

/// The same key always gives the same street.
void PaintStreet(QPainter& painter, const CString& key, const SVideoColor& color) {
    std::seed_seq seed(key.Str().begin(), key.Str().end());
    std::minstd_rand random(seed);
    const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    const auto fill = [&](const QPolygon& shape, const QColor& original) {
        painter.setBrush(Adjust(original, color));
        painter.drawPolygon(shape);
    };

    fill(QRect(0, 0, kWidth, kHeight), QColor(0x9c, 0xc7, 0xea));
    for (int left = 0, width = 0; left < kWidth; left += width + 2) {
        width = between(12, 24);
        const int top = between(18, 44);
        const int hue = between(0, 50);
        fill(QRect(left, top, width, kHeight), QColor::fromHsl(hue, 70, between(120, 190)));
    }
    fill(QRect(0, kHorizon, kWidth, kHeight), QColor(0x6f, 0x9f, 0x5c));
    const int far = between(55, 105);
    const auto strip = [far](int farWidth, int nearWidth) {
        return QPolygon({{far - farWidth / 2, kHorizon},
                         {far + farWidth / 2, kHorizon},
                         {(kWidth + nearWidth) / 2, kHeight},
                         {(kWidth - nearWidth) / 2, kHeight}});
    };
    fill(strip(12, 150), QColor(0x55, 0x5a, 0x63));
    fill(strip(0, 4), QColor(0xf2, 0xd4, 0x5c));
}

}  // namespace

SVideoColor CSampleCameras::GetColor(const CString& channelKey) const {
    const auto found = m_colors.find(channelKey);
    return found == m_colors.end() ? kNeutral : found->second;
}

void CSampleCameras::Paint(const CString& channelKey, QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(area.topLeft());
    painter.scale(static_cast<double>(area.width()) / kWidth, static_cast<double>(area.height()) / kHeight);
    PaintStreet(painter, channelKey, GetColor(channelKey));
    painter.restore();
}
