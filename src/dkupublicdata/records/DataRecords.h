#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "classlib/CString.h"
#include "classlib/OleDateTime.h"

// The records are plain values. Their pointers never own, and a copy links to what its source links to. A field
// without a comment is carried for the host: stored and copied, never interpreted.

/// What the store writes into `nExtId` of the records that it holds.
enum EKuNodeKind : std::int32_t {
    kNodeNone = -1,
    kNodeGroup = 0,
    kNodeVehicle = 1,
    kNodeDevice = 2,
    kNodeChannel = 3,
    kNodeChannelGroup = 4,
    kNodeFolder = 5,
    kNodeFolderItem = 6,     ///< in the first or the second table of recording-folder items
    kNodeFolderItemEx = 10,  ///< in the third
};

inline constexpr std::int32_t kDvrTypeMobile = 123;
inline constexpr std::int32_t kDvrTypeFixed = 124;

inline constexpr std::int32_t kCodeTypeDefault = -1;
inline constexpr std::int32_t kCodeTypeSub = 0;
inline constexpr std::int32_t kCodeTypeMain = 1;

inline constexpr int kMaxChannelCount = 64;
inline constexpr int kNamedChannelCount = 32;

/// The `nGroupParam` of a group that is not offered as a choice, such as the automatic one.
inline constexpr std::int32_t kGroupNotOffered = 1;

inline constexpr std::int32_t kDownloadEntryFailed = 2;
inline constexpr std::int32_t kDownloadNotStarted = -1;

struct SDataBaseInfo {
    std::int32_t nId = -1;  ///< given by the container
    CString strSid;         ///< the key; unique in its container and never changed there
    CString strName;
    std::int32_t nExtId = kNodeNone;
    SDataBaseInfo* pParent = nullptr;  ///< a device's vehicle, a vehicle's group, a group's group; may be null
};

struct SDataChannelName {
    CString strChannelName;
    std::int32_t nChannelValue = 0;

    bool operator==(const SDataChannelName&) const = default;
};

struct SDataDeviceInfo : SDataBaseInfo {
    std::int32_t nDvrType = 0;  ///< `kDvrTypeFixed` or `kDvrTypeMobile`
    CString strDvrId;           ///< a copy of the key
    std::int32_t nPort = 0;     ///< of a fixed recorder, as are the user and the password
    CString strUser;
    CString strPassword;  ///< plain in memory, protected in the store's file
    CString strServerIp;  ///< dotted IPv4 text
    std::int32_t nDevParam1 = 0;
    std::int32_t nDevParam2 = 0;
    std::array<std::int32_t, 100> arDevParam{};
    std::int32_t nDevParam3 = 0;
    std::int32_t nDevParam4 = 0;
    std::int32_t nDevParam5 = 0;
    std::int32_t nCodeType = kCodeTypeDefault;
    std::int32_t nChannelCount = 0;  ///< up to `kMaxChannelCount`, which is more than have names
    std::array<SDataChannelName, kNamedChannelCount> arChannelName;
    std::int32_t nDevParam6 = 0;
    std::int32_t nDevParam7 = 0;
    std::int32_t nDevParam8 = 0;
};

/// A vehicle.
struct SDataCarInfo : SDataBaseInfo {
    std::int32_t nCarParam1 = 0;
    std::int32_t nCarParam2 = 0;
    std::int32_t nCarParam3 = 0;
    SDataDeviceInfo* pDevice = nullptr;  ///< kept by the store: one of the vehicle's devices, or null
};

struct SDataGroupInfo : SDataBaseInfo {
    std::int32_t nGroupParam = 0;  ///< see `kGroupNotOffered`
};

struct SDataChannelInfo : SDataBaseInfo {};

/// A member of a channel group; its key is a `MakeChannelKey`.
struct SDataChannelGroupItem : SDataBaseInfo {};

class CDataChannelGroupItem;

struct SDataChannelGroup : SDataBaseInfo {
    CDataChannelGroupItem* pItems = nullptr;  ///< the members; never null in a stored group
};

/// A recording folder.
struct SDataFileDvrGroup : SDataBaseInfo {
    CString strDirPath;
};

struct SDataFileDvrGroupItem : SDataBaseInfo {
    CString strItemText1;  ///< what the host's recording search is handed
    std::int32_t nItemParam = 0;
    CString strItemText2;
    CString strItemText3;
    CString strItemText4;
    CString strItemText5;
};

/// One permission of a user, under the permission's key.
struct SDataUserPermission : SDataBaseInfo {
    std::int32_t nPermParam = 0;            ///< nonzero when granted
    std::map<CString, bool> mapPermission;  ///< exceptions to that, by the key of what they concern
};

struct SDataPatrol : SDataBaseInfo {
    std::int32_t nPatrolParam = 0;
};

struct SDataMap2OverlayInfo : SDataBaseInfo {
    std::int32_t nOverlayParam1 = 0;
    std::int32_t nOverlayParam2 = 0;
    std::int32_t nOverlayParam3 = 0;
};

/// One entry of a download item.
struct SKuDownload : SDataBaseInfo {
    CString strDlText1;
    std::int32_t nDlParam1 = 0;
    CString strDlText2;
    COleDateTime tmDay;  ///< the day of the recording
    COleDateTime tmTime2;
    std::vector<int> arDlValues;
    std::int32_t nDlParam2 = 0;
    std::int32_t nState = 0;                       ///< see `kDownloadEntryFailed`
    std::int32_t nProgress = kDownloadNotStarted;  ///< in percent
};

/// The key of a channel in notices, trees and channel groups; the index counts from 0.
inline CString MakeChannelKey(const CString& deviceKey, int channel) {
    return FormatText("%s_%d", deviceKey, channel);
}

/// The device's key in a `MakeChannelKey`.
inline CString DeviceKeyOfChannel(const CString& channelKey) {
    return channelKey.Left(channelKey.ReverseFind('_'));
}
