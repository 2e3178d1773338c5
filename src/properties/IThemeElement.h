#pragma once

#include "classlib/Geometry.h"
#include "properties/IThemeEvent.h"
#include "properties/Property.h"
#include "properties/ThemeObjects.h"

class CDC;
class CWnd;

/// A size or limit that the content decides.
constexpr int kAutoSize = -1;

class IThemeVisual : public virtual IDVRPropertyObject, public virtual IThemeEventHander {
public:
    virtual IThemeElement* GetChildElement(int index) = 0;
    virtual int GetChildElementCount() = 0;
    /// Takes a reference to the child and puts it in front of `before`, or last when that is null.
    virtual int AddChildElement(IThemeElement* child, IThemeElement* before) = 0;
    virtual void DelChildElement(IThemeElement* child) = 0;
    /// From the window's coordinates to the element's, and back.
    virtual CPoint RenderToPoint(CPoint point) = 0;
    virtual CPoint PointToRender(CPoint point) = 0;
};

class IThemeElementFramework : public virtual IThemeVisual {
public:
    IThemeElementFramework();
    ~IThemeElementFramework() override;

    THEME_PROPERTY(CString, Name, {});
    THEME_OBJECT_PROPERTY(IThemeStyle*, Style);
    THEME_PROPERTY(int, Width, kAutoSize);
    THEME_PROPERTY(int, Height, kAutoSize);
    THEME_PROPERTY(HorizontalAlignmentType, HorizontalAlignment, HorizontalAlignmentType::kStretch);
    THEME_PROPERTY(VerticalAlignmentType, VerticalAlignment, VerticalAlignmentType::kStretch);
    THEME_PROPERTY(CRect, Margin, {});
    THEME_PROPERTY(int, MaxHeight, kAutoSize);
    THEME_PROPERTY(int, MaxWidth, kAutoSize);
    THEME_PROPERTY(int, MinHeight, kAutoSize);
    THEME_PROPERTY(int, MinWidth, kAutoSize);
    /// Where the last layout put the element, in its parent's coordinates.
    THEME_MEMBER(CSize, ElementSize);
    THEME_MEMBER(CRect, ElementRect);
    /// An object that the element holds a reference to for its user.
    virtual IDVRObject* GetObjectProperty() = 0;
    virtual void SetObjectProperty(IDVRObject* object) = 0;
    THEME_PROPERTY(CString, Cursor, {});
};

/// One element of a window's tree. Elements belong to the user-interface thread; a pointer to one that an operation
/// returns carries no reference.
class IThemeElement : public virtual IThemeElementFramework, public virtual IThemeEventSender {
public:
    IThemeElement();
    ~IThemeElement() override;

    virtual int InitElement() = 0;
    /// Reads attributes and content; 0 when the markup has a fault.
    virtual int LoadConfig(IDVRStream* node) = 0;
    virtual int SaveConfig(IDVRStream* node) = 0;
    /// Called once the tree stands, so that the element can look up and fill those below it.
    virtual int CreateElement(IThemeElement* parent) = 0;
    /// Takes down the tree below the element.
    virtual int DestroyElement() = 0;
    /// Calls `CreateElement` of each child.
    virtual int CreateVisulTree() = 0;
    /// Appends a new element of a registered class; null when there is no such class.
    virtual IThemeElement* CreateChildElement(const char* className) = 0;
    /// Reads the node's attributes into the given element.
    virtual int UpdateElement(IDVRStream* node, IThemeElement* element) = 0;
    virtual IDVRObject* GetLogicElement(int index) = 0;
    virtual int GetLogicElementCount() = 0;
    /// Searches the markup that the element belongs to first, and nested panels after; null when the name is not found.
    virtual IThemeElement* FindElement(const char* name) = 0;
    virtual IThemeResource* FindResourceA(const char* key, int flags) = 0;
    /// Cheap: layout and painting happen once, when control returns to the event loop.
    virtual void UpdateLayout() = 0;
    virtual CSize Measure(CSize available) = 0;
    /// Tells the element where the layout has put it.
    virtual void Arrange(CRect rect) = 0;
    virtual void Render(CDC* dc) = 0;
    virtual void InvalidateArrange() = 0;
    virtual void InvalidateMeasure() = 0;
    virtual void InvalidateVisual() = 0;
    /// Whether the point, in the window's coordinates, is on the element.
    virtual int HitTestElement(std::int32_t x, std::int32_t y) = 0;

    THEME_PROPERTY(int, WindowID, 0);
    THEME_PROPERTY(bool, Focusable, true);
    THEME_PROPERTY(VisibilityType, Visibility, kVisible);
    THEME_PROPERTY(double, Opacity, 1.0);
    THEME_PROPERTY(bool, ClipToBounds, true);
    THEME_PROPERTY(CString, Tag, {});
    THEME_MEMBER(std::int32_t, ElementValue1);
    /// Whether the element and all those around it are visible.
    virtual bool GetIsVisible() = 0;
    THEME_PROPERTY(bool, IsEnabled, true);
    THEME_PROPERTY(bool, IsFocused, false);
    THEME_PROPERTY(bool, IsMouseOver, false);
    THEME_PROPERTY(bool, IsMouseCaptured, false);
    THEME_PROPERTY(bool, IsHitTestVisible, true);
    THEME_MEMBER(bool, ElementFlag1);
    THEME_MEMBER(bool, ElementFlag2);
    THEME_MEMBER(bool, ElementFlag3);
    THEME_MEMBER(std::int32_t, ElementValue2);
    /// The element's own widget, and that of the window it is drawn in.
    THEME_MEMBER(CWnd*, ElementWnd);
    THEME_MEMBER(CWnd*, RenderWnd);
    THEME_MEMBER(IThemeElement*, ParentElement);
    THEME_MEMBER(std::int32_t, ElementValue3);
    THEME_MEMBER(std::int32_t, ElementValue4);
    THEME_MEMBER(std::int32_t, ElementValue5);
    THEME_MEMBER(std::int32_t, ElementValue6);
    THEME_MEMBER(std::int32_t, ElementValue7);
    THEME_MEMBER(std::int32_t, ElementValue8);
    THEME_MEMBER(IThemeData*, ParentAttachData);
};
