#pragma once

#include <vector>

#include "properties/IThemeControl.h"

/// A button for `IUserCheckButtonList::AddItems`.
struct SCheckButton {
    CString name;
    CString caption;
    bool checked = false;
};

/// A scrolling list of check buttons, each known by a name. Registered as "UserCheckButtonList". Raises
/// `CThemeEventMouse` with `kEventClick` when the user ticks or clears one. A name without a button is ignored.
class IUserCheckButtonList : public virtual IDVRInterface {
public:
    /// Appends a button, unless one has that name already.
    virtual void AddItem(const CString& name, const CString& caption, int checked) = 0;
    /// Appends each button, in order, as `AddItem` would, and shows them all at once: the way to fill a long list.
    virtual void AddItems(std::vector<SCheckButton> buttons) = 0;
    virtual bool FindItem(const CString& name) = 0;
    /// 1 or 0.
    virtual int GetItemCheck(const CString& name) = 0;
    virtual void SetItemCheck(const CString& name, int checked) = 0;
    /// Both replace the array's contents with names, in list order.
    virtual void GetItemNames(CStringArray& names) = 0;
    virtual void GetCheckedItems(CStringArray& names) = 0;
    virtual IThemeElement* GetElement() = 0;
};
