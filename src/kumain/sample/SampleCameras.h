#pragma once

#include <map>

#include "kumain/liveview/Cameras.h"

/// Gives every channel a drawn street scene, and colour values that last until the client quits.
class CSampleCameras final : public ICameras {
public:
    SVideoColor GetColor(const CString& channelKey) const override;
    void SetColor(const CString& channelKey, const SVideoColor& color) override { m_colors[channelKey] = color; }
    void Paint(const CString& channelKey, QPainter& painter, const QRect& area) const override;

private:
    std::map<CString, SVideoColor> m_colors;
};
