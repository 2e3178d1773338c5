#pragma once

#include "properties/IThemeElement.h"

/// Tells the control's pair of object operations from the element's pair of the same names, which would otherwise take
/// its place.
struct SControlObjectTag {};

class IThemeControl : public virtual IThemeElement {
public:
    IThemeControl();
    ~IThemeControl() override;

    THEME_OBJECT_PROPERTY(IThemeTemplateControl*, Template);
    THEME_OBJECT_PROPERTY(IThemeBrush*, Background);
    THEME_OBJECT_PROPERTY(IThemeBrush*, BorderBrush);
    THEME_OBJECT_PROPERTY(IThemeBrush*, Foreground);
    /// An object that the control holds a reference to for its user, apart from the element's.
    virtual IDVRObject* GetObjectProperty(SControlObjectTag = {}) = 0;
    virtual void SetObjectProperty(IDVRObject* object, SControlObjectTag = {}) = 0;
    THEME_PROPERTY(CRect, BorderThickness, {});
    THEME_PROPERTY(CRect, Padding, {});
    THEME_PROPERTY(CString, FontFamily, {});
    /// In points; 0 is the desktop's size.
    THEME_PROPERTY(int, FontSize, 0);
    THEME_PROPERTY(CString, FontStretch, {});
    THEME_PROPERTY(CString, FontStyle, {});
    THEME_PROPERTY(CString, FontWeight, {});
    THEME_PROPERTY(HorizontalAlignmentType, HorizontalContentAlignment, HorizontalAlignmentType::kLeft);
    THEME_PROPERTY(VerticalAlignmentType, VerticalContentAlignment, VerticalAlignmentType::kCenter);
    THEME_PROPERTY(bool, IsTabStop, true);
    /// Lower comes first; controls with the same index follow the order of the markup.
    THEME_PROPERTY(int, TabIndex, 0);
    THEME_MEMBER(CString, ControlString);
    virtual void OnTemplateChanged(IThemeTemplateControl* previous, IThemeTemplateControl* current) = 0;
};

/// A control that holds one object: a text or an element.
class IThemeControlContent : public virtual IThemeControl {
public:
    IThemeControlContent();
    ~IThemeControlContent() override;

    THEME_OBJECT_PROPERTY(IDVRObject*, Content);
    virtual void OnContentChanged(IDVRObject* previous, IDVRObject* current) = 0;
};

/// A panel: a control made of a markup file of its own.
class IThemeControlUser : public virtual IThemeControlContent {
public:
    IThemeControlUser();
    ~IThemeControlUser() override;

    /// The markup file; when empty, the one named after the registered class.
    THEME_PROPERTY(CString, ConfigSource, {});
};
