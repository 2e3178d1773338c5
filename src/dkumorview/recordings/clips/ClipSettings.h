#pragma once

#include "dkumorview/include/IKuDlgClipConfig.h"

// The user's clip choices as they are stored.

/// "1,,3" gives 1, 0 and 3; a comma at the end adds nothing.
std::vector<int> ParseChannelText(const CString& text);
CString ToChannelText(const std::vector<int>& channels);

/// A stored format that is not exactly one of the four gives the standard clip, and a key that cannot be read none.
void ReadClipSettings(SClipInfo& info);
std::vector<int> ReadClipChannels();
/// Stores everything, the key protected, or nothing.
[[nodiscard]] bool SaveClipSettings(const SClipInfo& info, int isClipAll);

int ReadIsClipAll();
[[nodiscard]] bool SaveIsClipAll(int isClipAll);

/// Whether this installation sends clips by e-mail.
bool IsClipMailingOn();
