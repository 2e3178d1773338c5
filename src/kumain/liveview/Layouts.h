#pragma once

#include <vector>

#include "dkumorview/include/MultiScreenInfo.h"

/// The standard layouts, which have no name, and those of the user, by ascending window count.
std::vector<SMultiScreenInfo> ReadLayouts();
/// Adds the layout to the user's settings, or renames the one with its window count. False when the write fails.
[[nodiscard]] bool WriteLayout(const SMultiScreenInfo& layout);
/// The most windows that one layout may have.
int GetLargestLayout();

/// The window count of each monitor that is connected, from the setting [LiveView] Screen; 0 where the live view is
/// closed, which it never is on the first.
std::vector<int> ReadMonitorWindowCounts();
