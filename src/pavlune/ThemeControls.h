#pragma once

#include "properties/IThemeControl.h"

// The simple controls, as the windows that hold them see them. docs/markup.md lists their tags and attributes.

class IThemeEleTextBlock : public virtual IThemeControl {
public:
    /// Borrowed, until the text changes.
    virtual IThemeString* GetText() = 0;
    virtual void SetText(const char* text) = 0;
};

class IThemeEleImage : public virtual IThemeControl {
public:
    /// A file of the theme; false, and no picture, when it cannot be read.
    virtual bool SetSource(const CString& file) = 0;
};

/// Raises `CThemeEventEdit`.
class IThemeControlEdit : public virtual IThemeControl {
public:
    /// Borrowed, until the text changes.
    virtual IThemeString* GetText() = 0;
    /// The box takes a reference of its own.
    virtual void SetText(IThemeString* text) = 0;
};

/// An edit box that masks what is typed.
class IThemeControlEditPassword : public virtual IThemeControlEdit {};

/// Raises `CThemeEventMouse` with `kEventClick`. Its content is its text.
class IThemeControlButtonBase : public virtual IThemeControlContent {};

class IThemeControlButton : public virtual IThemeControlButtonBase {};

class IThemeControlToggleButton : public virtual IThemeControlButtonBase {
public:
    virtual bool GetIsChecked() = 0;
    virtual void SetIsChecked(bool checked) = 0;
};

class IThemeControlCheckBox : public virtual IThemeControlToggleButton {};

/// Excludes the radio buttons of its container, or those with its GroupName.
class IThemeControlRadioButton : public virtual IThemeControlToggleButton {};

/// What every kind of combo box is.
class IThemeControlComboBox : public virtual IThemeControl {};

/// Raises `CThemeEventSlider`. It moves in whole steps, from 0 to 100 unless set otherwise.
class IThemeControlSlider : public virtual IThemeControl {
public:
    virtual void SetMinimum(double minimum) = 0;
    virtual void SetMaximum(double maximum) = 0;
    virtual void SetValue(double value) = 0;
};

/// Registered as "CThemeMessageBox".
class IMessageBox : public virtual IDVRInterface {
public:
    /// Returns when the user has closed the box. An empty caption stands for the usual one; the only option is 0.
    virtual int ShowMessage(CString text, CString caption, int option) = 0;
};
