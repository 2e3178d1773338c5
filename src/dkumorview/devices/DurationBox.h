#pragma once

#include <initializer_list>

class IMFCComboBox;

/// Offers durations as "15 seconds", "2 minutes" or "1 hour", each with its seconds as the item's data. The first is
/// selected unless another is `selectedSeconds`.
void FillDurationBox(IMFCComboBox& box, std::initializer_list<int> durations, int selectedSeconds);
