#pragma once

#include "classlib/CString.h"
#include "classlib/Color.h"
#include "properties/PropertyHost.h"

// The counted objects that properties hold.

/// Registered as "sysString".
class IThemeString : public virtual IDVRObject {
public:
    virtual CString GetText() = 0;
    virtual void SetText(CString text) = 0;
};

/// One solid colour. Registered as "sysBrush".
class IThemeBrush : public virtual IDVRPropertyObject {
public:
    virtual COLORREF GetColor() = 0;
    virtual void SetColor(COLORREF color) = 0;
};

/// Attributes that several elements share.
class IThemeStyle : public virtual IDVRPropertyObject {
public:
    virtual IDVRStream* GetAttributes() = 0;
};

/// A control's template. Controls are drawn by the desktop's style, so they only hold it.
class IThemeTemplateControl : public virtual IDVRPropertyObject {};

/// An entry of the theme: a translation or a style.
class IThemeResource {
public:
    /// Borrowed; it lives as long as the program.
    virtual IDVRObject* GetValue() = 0;

protected:
    ~IThemeResource() = default;
};

/// What a container keeps about one of its children, such as its cell in a grid.
class IThemeData : public virtual IDVRInterface {
public:
    /// Reads one attribute of the child's markup, such as "Grid.Row"; false when it is none of the container's.
    virtual bool ReadAttribute(IDVRStream* node, const CString& name) = 0;
};
