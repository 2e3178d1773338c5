#pragma once

#include "properties/IThemeControl.h"

class IThemeWindow : public virtual IThemeControlContent {
public:
    IThemeWindow();
    ~IThemeWindow() override;

    /// The markup file, which is read when the window is shown.
    THEME_MEMBER(CString, ConfigFile);
    THEME_PROPERTY(int, Left, 0);
    THEME_PROPERTY(int, Top, 0);
    THEME_PROPERTY(bool, AllowsTransparency, false);
    THEME_PROPERTY(int, DialogResult, kCancelled);
    THEME_PROPERTY(CString, Icon, {});
    THEME_PROPERTY(bool, IsActive, false);
    THEME_PROPERTY(bool, ShowActivated, true);
    THEME_PROPERTY(bool, ShowInTaskbar, true);
    THEME_OBJECT_PROPERTY(IThemeString*, Title);
    THEME_PROPERTY(bool, Topmost, false);
    THEME_PROPERTY(bool, MaximizedFullscreen, false);
    THEME_PROPERTY(ResizeModeType, ResizeMode, ResizeModeType::kNoResize);
    THEME_PROPERTY(WindowStateType, WindowState, WindowStateType::kNormal);
    THEME_PROPERTY(WindowStyleType, WindowStyle, WindowStyleType::kSingleBorderWindow);
    THEME_PROPERTY(WindowStartupLocationType, WindowStartupLocation, WindowStartupLocationType::kCenterOwner);
    THEME_MEMBER(CRect, WindowBounds);
    THEME_MEMBER(std::int32_t, WindowValue);

    /// Shows the window without waiting for it.
    virtual void Show() = 0;
    /// Builds the window from its markup and returns when it has been closed; false when the markup does not load.
    /// The elements stay readable until the window is shown again or destroyed.
    virtual bool ShowDialog() = 0;
    /// Also ends a showing that is still building its elements, before anything is on screen.
    virtual void Close() = 0;
    virtual void Hide() = 0;
    virtual bool Activate() = 0;
    /// Lets the mouse button that is down move the window.
    virtual void DragMove() = 0;
};
