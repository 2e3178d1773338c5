#pragma once

#include <cstdint>

// The enumerations that properties hold. In markup each value is its name without the k.

/// A hidden element keeps its space, a collapsed one does not.
enum VisibilityType : std::int32_t { kVisible = 0, kHidden = 1, kCollapsed = 2 };

enum class HorizontalAlignmentType : std::int32_t { kLeft, kCenter, kRight, kStretch };
enum class VerticalAlignmentType : std::int32_t { kTop, kCenter, kBottom, kStretch };
enum class ResizeModeType : std::int32_t { kNoResize, kCanResize };
enum class WindowStateType : std::int32_t { kNormal, kMinimized, kMaximized };
enum class WindowStyleType : std::int32_t { kNone, kSingleBorderWindow };
enum class WindowStartupLocationType : std::int32_t { kManual, kCenterScreen, kCenterOwner };

/// The values that a window's dialog result takes.
enum EDialogResult : std::int32_t { kCancelled = 0, kConfirmed = 1 };
