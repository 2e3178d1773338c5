#pragma once

#include <cstdint>

#include "classlib/Color.h"
#include "classlib/ListCtrl.h"
#include "pavlune/ThemeControls.h"
#include "pavlune/ThemeEvents.h"

// The controls that hold items, and their events. docs/markup.md lists their tags and attributes.

/// Raises `CThemeEventComboBox`. Positions count from 0; one without an item is ignored and reads as empty or 0.
class IMFCComboBox : public virtual IThemeControlComboBox {
public:
    virtual void ResetContent() = 0;
    /// Appends an item with the data 0, without selecting it, and returns its position.
    virtual int AddString(const CString& text) = 0;
    /// Deleting the selected item leaves none selected.
    virtual void DeleteString(int index) = 0;
    virtual int GetCount() = 0;
    virtual CString GetLBText(int index) = 0;
    virtual void SetItemData(int index, std::intptr_t data) = 0;
    virtual std::intptr_t GetItemData(int index) = 0;
    /// Returns the position now selected: -1, for none, when there is no such item.
    virtual int SetCurSel(int index) = 0;
    virtual int GetCurSel() = 0;
    virtual void ShowDropDown(int show) = 0;
};

/// The user picked an item, which may be the one that was selected already.
class CThemeEventComboBox : public IThemeEvent {
public:
    explicit CThemeEventComboBox(int index) : IThemeEvent("CThemeEventComboBox"), m_index(index) {}
    virtual int GetIndex() { return m_index; }

private:
    int m_index;
};

enum ESliderCode : int {
    kSliderMoving = 0,   ///< the handle is being dragged
    kSliderSettled = 1,  ///< it was let go; also the only event of a step by key, wheel or click
};

class CThemeEventSlider : public IThemeEvent {
public:
    CThemeEventSlider(int code, int position) : IThemeEvent("CThemeEventSlider"), m_code(code), m_position(position) {}
    virtual int GetCode() { return m_code; }
    virtual int GetPosition() { return m_position; }

private:
    int m_code;
    int m_position;
};

class IThemeControlProgressBar : public virtual IThemeControl {
public:
    /// In percent. An indeterminate bar becomes an ordinary one.
    virtual void SetValue(int percent) = 0;
};

/// A row of a tree; null stands for none and, as a parent, for the top level.
using HTREEITEM = struct STreeItem*;

class IThemeSortInterface {
public:
    /// Positive when `a` belongs after `b`.
    virtual int Compare(HTREEITEM a, HTREEITEM b) = 0;

protected:
    ~IThemeSortInterface() = default;
};

/// Raises `CThemeEventMouse`: `kEventClick` when the user selects a row by mouse or keyboard, and after it
/// `kEventDoubleClick` for a double click. Opening a row and clicking beside the rows raise nothing and keep the
/// selection. The handle of a deleted row is ignored.
class IMFCTreeCtrl : public virtual IThemeControl {
public:
    /// The pictures that rows name by position: files of the theme, such as "ico/User.png".
    virtual void SetImageFiles(const CStringArray& files) = 0;
    /// Inserts a row behind `after`, or last when that is null. Null when the parent does not exist.
    virtual HTREEITEM InsertItem(const CString& text, int image = 0, int selectedImage = 0, HTREEITEM parent = nullptr,
                                 HTREEITEM after = nullptr) = 0;
    /// Deletes the row with those below it. A neighbour takes over the selection.
    virtual void DeleteItem(HTREEITEM item) = 0;
    virtual void DeleteAllItems() = 0;
    virtual HTREEITEM GetSelectedItem() = 0;
    /// Also scrolls to the row. With null none is selected.
    virtual void SelectItem(HTREEITEM item) = 0;
    /// Not owned.
    virtual void SetSortInterface(IThemeSortInterface* order) = 0;
    /// Orders the rows directly below `parent` by the sort interface; equal rows keep their order.
    virtual void SortChildren(HTREEITEM parent) = 0;
    /// Marks the row with a swatch in place of its picture, so that its text stays legible whatever the colour.
    virtual void SetItemColor(HTREEITEM item, COLORREF color) = 0;
};

/// Raised by a `CListCtrl`: `kEventClick` when the user selects a row by mouse or keyboard, and after it
/// `kEventDoubleClick` for a double click. A click beside the rows clears the selection and names the row -1.
class CThemeEvent_ListCtrl : public IThemeEvent {
public:
    CThemeEvent_ListCtrl(int code, int row) : IThemeEvent("CThemeEvent_ListCtrl"), m_code(code), m_row(row) {}
    virtual int GetCode() { return m_code; }
    virtual int GetRow() { return m_row; }

private:
    int m_code;
    int m_row;
};
