// The accessors and property objects of the element interfaces.

#include "properties/IThemeWindow.h"

IThemeElementFramework::IThemeElementFramework() = default;
IThemeElementFramework::~IThemeElementFramework() = default;
DEFINE_PROPERTY(IThemeElementFramework, CString, Name);
DEFINE_PROPERTY(IThemeElementFramework, IThemeStyle*, Style);
DEFINE_PROPERTY(IThemeElementFramework, int, Width);
DEFINE_PROPERTY(IThemeElementFramework, int, Height);
DEFINE_PROPERTY(IThemeElementFramework, HorizontalAlignmentType, HorizontalAlignment);
DEFINE_PROPERTY(IThemeElementFramework, VerticalAlignmentType, VerticalAlignment);
DEFINE_PROPERTY(IThemeElementFramework, CRect, Margin);
DEFINE_PROPERTY(IThemeElementFramework, int, MaxHeight);
DEFINE_PROPERTY(IThemeElementFramework, int, MaxWidth);
DEFINE_PROPERTY(IThemeElementFramework, int, MinHeight);
DEFINE_PROPERTY(IThemeElementFramework, int, MinWidth);
DEFINE_PROPERTY(IThemeElementFramework, CString, Cursor);

IThemeElement::IThemeElement() = default;
IThemeElement::~IThemeElement() = default;
DEFINE_PROPERTY(IThemeElement, int, WindowID);
DEFINE_PROPERTY(IThemeElement, bool, Focusable);
DEFINE_PROPERTY(IThemeElement, VisibilityType, Visibility);
DEFINE_PROPERTY(IThemeElement, double, Opacity);
DEFINE_PROPERTY(IThemeElement, bool, ClipToBounds);
DEFINE_PROPERTY(IThemeElement, CString, Tag);
DEFINE_PROPERTY(IThemeElement, bool, IsEnabled);
DEFINE_PROPERTY(IThemeElement, bool, IsFocused);
DEFINE_PROPERTY(IThemeElement, bool, IsMouseOver);
DEFINE_PROPERTY(IThemeElement, bool, IsMouseCaptured);
DEFINE_PROPERTY(IThemeElement, bool, IsHitTestVisible);

IThemeControl::IThemeControl() = default;
IThemeControl::~IThemeControl() = default;
DEFINE_PROPERTY(IThemeControl, IThemeTemplateControl*, Template);
DEFINE_PROPERTY(IThemeControl, IThemeBrush*, Background);
DEFINE_PROPERTY(IThemeControl, IThemeBrush*, BorderBrush);
DEFINE_PROPERTY(IThemeControl, IThemeBrush*, Foreground);
DEFINE_PROPERTY(IThemeControl, CRect, BorderThickness);
DEFINE_PROPERTY(IThemeControl, CRect, Padding);
DEFINE_PROPERTY(IThemeControl, CString, FontFamily);
DEFINE_PROPERTY(IThemeControl, int, FontSize);
DEFINE_PROPERTY(IThemeControl, CString, FontStretch);
DEFINE_PROPERTY(IThemeControl, CString, FontStyle);
DEFINE_PROPERTY(IThemeControl, CString, FontWeight);
DEFINE_PROPERTY(IThemeControl, HorizontalAlignmentType, HorizontalContentAlignment);
DEFINE_PROPERTY(IThemeControl, VerticalAlignmentType, VerticalContentAlignment);
DEFINE_PROPERTY(IThemeControl, bool, IsTabStop);
DEFINE_PROPERTY(IThemeControl, int, TabIndex);

IThemeControlContent::IThemeControlContent() = default;
IThemeControlContent::~IThemeControlContent() = default;
DEFINE_PROPERTY(IThemeControlContent, IDVRObject*, Content);

IThemeControlUser::IThemeControlUser() = default;
IThemeControlUser::~IThemeControlUser() = default;
DEFINE_PROPERTY(IThemeControlUser, CString, ConfigSource);

IThemeWindow::IThemeWindow() = default;
IThemeWindow::~IThemeWindow() = default;
DEFINE_PROPERTY(IThemeWindow, int, Left);
DEFINE_PROPERTY(IThemeWindow, int, Top);
DEFINE_PROPERTY(IThemeWindow, bool, AllowsTransparency);
DEFINE_PROPERTY(IThemeWindow, int, DialogResult);
DEFINE_PROPERTY(IThemeWindow, CString, Icon);
DEFINE_PROPERTY(IThemeWindow, bool, IsActive);
DEFINE_PROPERTY(IThemeWindow, bool, ShowActivated);
DEFINE_PROPERTY(IThemeWindow, bool, ShowInTaskbar);
DEFINE_PROPERTY(IThemeWindow, IThemeString*, Title);
DEFINE_PROPERTY(IThemeWindow, bool, Topmost);
DEFINE_PROPERTY(IThemeWindow, bool, MaximizedFullscreen);
DEFINE_PROPERTY(IThemeWindow, ResizeModeType, ResizeMode);
DEFINE_PROPERTY(IThemeWindow, WindowStateType, WindowState);
DEFINE_PROPERTY(IThemeWindow, WindowStyleType, WindowStyle);
DEFINE_PROPERTY(IThemeWindow, WindowStartupLocationType, WindowStartupLocation);
