#pragma once

#include "DKuPublicView/ThemeApiEx.h"

/// What a live-view layout with that many windows is called. A count without a text of its own gets the general one.
inline CString GetLayoutCaption(int windowCount) {
    return GetThemeText(FormatText("Sys_LayoutVideo%d", windowCount),
                        FormatText(GetThemeText("Sys_LayoutVideo"), windowCount));
}
