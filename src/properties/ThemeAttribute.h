#pragma once

#include <type_traits>

#include "classlib/CString.h"
#include "classlib/Geometry.h"
#include "properties/ThemeTypes.h"
#include "registry/IDVRObject.h"

class IThemeBrush;
class IThemeString;
class IThemeStyle;
class IThemeTemplateControl;

/// The code that names a value type to the markup reader.
enum EThemeAttributeType : int {
    kAttributeResource = -1,
    kAttributeInt = 0,
    kAttributeBool = 1,
    kAttributeDouble = 2,
    kAttributeString = 3,
    kAttributeRect = 4,
    kAttributeWindowState = 9,
    kAttributeWindowStyle = 10,
    kAttributeResizeMode = 11,
    kAttributeStartupLocation = 12,
    kAttributeHorizontalAlignment = 13,
    kAttributeVerticalAlignment = 14,
    kAttributeVisibility = 18,
    kAttributeObject = 100,
    kAttributeThemeString = 102,
    kAttributeBrush = 103,
};

/// One element of a markup file.
class IDVRStream : public virtual IDVRInterface {
public:
    virtual const CString& GetTagName() = 0;
    virtual int GetAttributeCount() = 0;
    virtual const CString& GetAttributeName(int index) = 0;
    virtual int GetChildCount() = 0;
    virtual IDVRStream* GetChild(int index) = 0;

    /// See `ThemeReadAttri`.
    virtual int ReadAttribute(const char* name, void* value, int type, int flags) = 0;
    /// Reports a fault with the element's file and line. The markup then does not load.
    virtual void ReportError(const CString& message) = 0;
};

/// Non-zero when `value` now holds the attribute, converted to the type of that code. For the object types `value`
/// is an `IDVRObject*` that carries a reference for the caller.
int ThemeReadAttri(IDVRStream* node, const char* name, void* value, int type, int flags);

/// Every value type of a property, with its code.
#define THEME_VALUE_TYPES(X)                                  \
    X(int, kAttributeInt)                                     \
    X(bool, kAttributeBool)                                   \
    X(double, kAttributeDouble)                               \
    X(CString, kAttributeString)                              \
    X(CRect, kAttributeRect)                                  \
    X(WindowStateType, kAttributeWindowState)                 \
    X(WindowStyleType, kAttributeWindowStyle)                 \
    X(ResizeModeType, kAttributeResizeMode)                   \
    X(WindowStartupLocationType, kAttributeStartupLocation)   \
    X(HorizontalAlignmentType, kAttributeHorizontalAlignment) \
    X(VerticalAlignmentType, kAttributeVerticalAlignment)     \
    X(VisibilityType, kAttributeVisibility)                   \
    X(IDVRObject*, kAttributeObject)                          \
    X(IThemeString*, kAttributeThemeString)                   \
    X(IThemeBrush*, kAttributeBrush)                          \
    X(IThemeStyle*, kAttributeResource)                       \
    X(IThemeTemplateControl*, kAttributeResource)

template <class T>
constexpr int GetThemeAttributeType() = delete;

#define THEME_ATTRIBUTE_TYPE(Type, code)          \
    template <>                                   \
    constexpr int GetThemeAttributeType<Type>() { \
        return code;                              \
    }
THEME_VALUE_TYPES(THEME_ATTRIBUTE_TYPE)
#undef THEME_ATTRIBUTE_TYPE

/// Non-zero when the attribute is there and is a `T`. An object arrives with a reference for the caller.
template <class T>
int ReadThemeAttribute(IDVRStream* node, const char* name, T* value, int flags = 0) {
    if constexpr (std::is_pointer_v<T>) {
        IDVRObject* object = nullptr;
        const int read = ThemeReadAttri(node, name, &object, GetThemeAttributeType<T>(), flags);
        *value = dynamic_cast<T>(object);
        if (object && !*value) {
            object->Release();
            node->ReportError(CString("the resource in ") + name + " is of another kind");
            return 0;
        }
        return read;
    } else {
        return ThemeReadAttri(node, name, value, GetThemeAttributeType<T>(), flags);
    }
}

/// Markup is only ever read: this writes nothing and answers 0.
template <class T>
int WriteThemeAttribute(IDVRStream* /*node*/, const char* /*name*/, const T* /*value*/) {
    return 0;
}
