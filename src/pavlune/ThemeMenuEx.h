#pragma once

#include "properties/IThemeElement.h"

/// A popup menu. Registered as "CThemeMenuEx".
class IThemeMenuEx : public virtual IDVRInterface {
public:
    /// A chosen item reaches the owner's `OnEvent` as a `CThemeEventMouse` whose source name is the item's name, and
    /// goes on outwards from there. The owner is not owned, and has to outlive the menu.
    virtual void SetOwner(IThemeElement* owner) = 0;
    virtual void AddItem(const CString& name, const CString& caption) = 0;
    /// Opens the menu and returns at once: at the pointer or, when the keyboard was used, below the focused element.
    virtual void Popup() = 0;
    /// A name without an item is ignored.
    virtual void EnableItem(const CString& name, int enable) = 0;
};
