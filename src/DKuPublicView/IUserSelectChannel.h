#pragma once

#include <vector>

#include "registry/IDVRObject.h"

/// A grid of check buttons, one for each channel. Registered as "UserSelectChannel". Channels count from 0 here and
/// from 1 on screen. Raises `CThemeEventMouse` with `kEventClick` when the user ticks or clears one.
class IUserSelectChannel : public virtual IDVRInterface {
public:
    /// Shows `count` channels, at most `kMaxChannelCount`, with those of `channels` ticked that are among them.
    virtual void SetSelectChannel(std::vector<int> channels, int count) = 0;
    /// Replaces the vector's contents with the ticked channels, ascending.
    virtual void GetSelectChannel(std::vector<int>& channels) = 0;
    /// 0 greys the control out; the ticks stay.
    virtual void EnableSelect(int enable) = 0;
};
