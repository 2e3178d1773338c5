#pragma once

#include "DKuPublicView/ThemeApiEx.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/ThemeWindowBase.h"
#include "registry/DVRObject.h"

/// The base of every dialog class `T`. One that is a local object is never released.
template <class T, class Interface = IThemeWindow>
class CThemeWindow : public CDVRObject<T, CThemeWindowBase, 0>, public virtual Interface {};
