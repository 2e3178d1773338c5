#pragma once

#include "classlib/CString.h"

/// The loudspeaker. The base class plays through the desktop's sound server.
class ISound {
public:
    virtual ~ISound() = default;

    /// Stops what is playing and starts the file; an empty path only stops. Returns at once. A file that is missing or
    /// cannot be played, or a machine without sound, gives silence and a trace.
    virtual void Play(const CString& path);
};

ISound& Sound();
/// Null restores the real one. Returns the one replaced; neither is owned.
ISound* SetSound(ISound* sound);
