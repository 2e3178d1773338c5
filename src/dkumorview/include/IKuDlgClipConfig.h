#pragma once

#include <cstdint>
#include <vector>

#include "classlib/OleDateTime.h"
#include "registry/IDVRObject.h"

inline constexpr std::int32_t kChannelCountUnknown = -1;

/// How a stretch of a recording is to be cut out or exported. Flags are 0 or 1.
struct SClipInfo {
    /// The user changes their times of day, never their dates.
    COleDateTime StartTime{1985, 1, 1, 0, 0, 0};
    COleDateTime EndTime{1985, 1, 1, 0, 0, 1};
    /// The whole recorded span.
    COleDateTime AllStartTime;
    COleDateTime AllEndTime;
    CString SavePath;
    std::vector<int> Channels;                         ///< counted from 0
    std::int32_t ChannelCount = kChannelCountUnknown;  ///< otherwise positive
    std::int32_t ChannelDownloadAll = 0;
    CString Key;                  ///< of an executable export; empty for none
    std::int32_t DownloadBk = 0;  ///< the black-box data too
    /// The format: exactly one of these four is 1.
    std::int32_t Standard = 0;
    std::int32_t Exe = 0;
    std::int32_t Avi = 0;
    std::int32_t Mp4 = 0;
    std::int32_t Mailing = 0;
    CString SourcePath;  ///< where the recording is; only an executable export may be saved there
    std::int32_t Spare = 0;
};

/// Asks how to cut a clip, and keeps the choices for the next one. Registered as "CKuDlgClipConfig".
class IKuDlgClipConfig : public virtual IDVRInterface {
public:
    /// 1 when the user has confirmed and the choices have been stored, otherwise 0.
    virtual int Show() = 0;
    /// Its channels give way to the stored selection when the window opens.
    virtual void SetClipInfo(const SClipInfo& info) = 0;
    /// Only kept.
    virtual void SetStringParam(CString text) = 0;
    /// Valid as long as the dialog object.
    virtual SClipInfo* GetClipInfoPtr() = 0;
    /// Gives the record the stored format, key, folder and `ChannelDownloadAll`. It needs no window.
    virtual void LoadClipSettings(SClipInfo* info) = 0;
};
