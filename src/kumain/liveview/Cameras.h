#pragma once

#include "dkumorview/include/LiveView.h"

class QPainter;
class QRect;

/// Where the live view gets its pictures. A channel is named by its `MakeChannelKey`.
class ICameras {
public:
    virtual ~ICameras() = default;

    virtual SVideoColor GetColor(const CString& channelKey) const = 0;
    virtual void SetColor(const CString& channelKey, const SVideoColor& color) = 0;
    virtual void Paint(const CString& channelKey, QPainter& painter, const QRect& area) const = 0;
};
