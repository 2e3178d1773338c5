#pragma once

#include <cstdint>
#include <vector>

#include "registry/IDVRObject.h"

/// What to fetch from a recorder. Flags are 0 or 1.
struct SDvrPlaybackConfig {
    std::vector<int> Channels;  ///< counted from 0
    std::int32_t DownloadBlackFile = 0;
    std::int32_t DownloadLogFile = 0;
    std::int32_t BlackOnly = 0;  ///< never 1 for a recorder without black-box data

    bool operator==(const SDvrPlaybackConfig&) const = default;
};

/// Asks what to download, and keeps the answers for the next time. Registered as "CKuDlgDvrPlaybackConfig".
class IKuDlgDvrPlaybackConfig : public virtual IDVRInterface {
public:
    /// 1 when the user has confirmed and the answers have been stored, otherwise 0. With `blackFileChecked` 0 the
    /// black-box file starts unticked, and only with `blackFileEnabled` 1 can the user change that.
    virtual int Show(int channelCount, int blackFileChecked, int blackFileEnabled, int blackBoxAvailable) = 0;
    /// The answer, after `Show` has returned 1. It has no channels when it asks for black-box data only.
    virtual void GetSettings(SDvrPlaybackConfig* config) = 0;
    /// The stored answer, without a window. Its channels, all if none were ever stored, are appended to `config`'s.
    virtual void LoadSettings(int channelCount, SDvrPlaybackConfig* config, int blackFileChecked, int blackFileEnabled,
                              int blackBoxAvailable) = 0;
};
