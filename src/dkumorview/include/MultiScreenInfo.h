#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classlib/CString.h"

/// A layout of the live view: how many video windows one screen shows, under a name. The fields without a comment are
/// the host's; the plug-in neither fills nor reads them.
struct SMultiScreenInfo {
    std::int32_t nParam1 = 0;
    std::int32_t nParam2 = 0;
    std::int32_t nWndCount = 0;  ///< the number of video windows
    CString strParam;
    CString strName;  ///< as the user typed it
    std::vector<std::array<std::int32_t, 4>> arEntries;
};

/// The most video windows on all monitors together, when the setting [Video] Count does not say.
inline constexpr int kDefaultWindowLimit = 60;

/// The opener's side of the layout dialog.
class IDlgSetMultiScreen_Msg {
public:
    /// Non-zero accepts the record, which the receiver then owns and deletes. With 0 the dialog stays open and says
    /// nothing, so the receiver tells the user what is wrong.
    virtual int OnMultiScreenInfo(SMultiScreenInfo* info) = 0;

protected:
    ~IDlgSetMultiScreen_Msg() = default;
};

/// Asks for the name and window count of a new layout; checks and stores nothing. Registered as "CDlgSetMultiScreen".
class IDlgSetMultiScreen {
public:
    /// 1 once the receiver has accepted a record; its name and count are then also in `info`, which may be null.
    virtual int ShowModal(IDlgSetMultiScreen_Msg* receiver, SMultiScreenInfo* info) = 0;

protected:
    ~IDlgSetMultiScreen() = default;
};
