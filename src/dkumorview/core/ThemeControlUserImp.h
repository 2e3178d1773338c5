#pragma once

#include "DKuPublicView/ThemeApiEx.h"
#include "pavlune/ThemeControlUserBase.h"
#include "pavlune/ThemeEvents.h"
#include "registry/DVRObject.h"

/// The base of every panel class `T`.
template <class T>
class CThemeControlUserImp : public CDVRObject<T, CThemeControlUserBase, 0> {};
