#pragma once

#include "pavlune/ThemeControls.h"
#include "pavlune/ThemeManager.h"
#include "properties/IThemeWindow.h"

// What every window does with its elements. A null element, a name that matches none and an element of another kind
// are ignored; a null root is an assertion. Only `GetThemeText` may be called from any thread.

/// The key's translation; without one the default text or, when that is empty, the key itself and a warning.
CString GetThemeText(const CString& key, const CString& defaultText = {});
/// Empty when no library offers "sysString".
CRef<IThemeString> CreateThemeString(const char* text);
/// Returns when the user has closed the box.
void ShowThemeMessageBox(const CString& text, const CString& caption = {});

/// A new window of a registered class as one of its interfaces; empty when there is no such class or interface.
template <class Interface>
CRef<Interface> CreateThemeWindow(const char* className) {
    return CRef<Interface>::Adopt(CThemeManager::GetThemeManger()->InstanceThemeWindow(className));
}

IThemeElement* FindElementByName(IThemeElement* root, const CString& name);

template <class Interface>
Interface* FindElementAs(IThemeElement* root, const CString& name) {
    return dynamic_cast<Interface*>(FindElementByName(root, name));
}

void SetEditText(IThemeControlEdit* edit, const CString& text);
CString GetEditText(IThemeControlEdit* edit);
void SetTextBlockText(IThemeEleTextBlock* block, const CString& text);
CString GetTextBlockText(IThemeEleTextBlock* block);
/// Sets the text of the text block of that name.
void SetElementText(IThemeElement* root, const CString& name, const CString& text);
void SetWindowTitle(IThemeWindow* window, const CString& text);
void SetContentText(IThemeControlContent* control, const CString& text);

void SetElementVisibility(IThemeElement* element, VisibilityType visibility);
void SetElementVisibilityByName(IThemeElement* root, const CString& name, VisibilityType visibility);
/// An element that is not to be visible is collapsed or, with `collapse` 0, hidden.
void ShowElement(IThemeElement* element, int visible, int collapse = 1);
void ShowElementByName(IThemeElement* root, const CString& name, int visible, int collapse = 1);
/// The element's own setting, whatever that of its parents.
int IsElementVisible(IThemeElement* element);

/// Only 1 enables.
void SetElementEnabled(IThemeElement* element, int enable);
/// Enables or disables every button (also a check-button list or channel picker), combo box, edit box and slider in or
/// below the element, and nothing else.
void EnableElementTree(IThemeElement* element, int enable);
void EnableElementTreeByName(IThemeElement* root, const CString& name, int enable);
void SetElementFocus(IThemeElement* element);

/// A check state is 1, 0, or -1 for what has none.
int GetChecked(IThemeElement* element);
/// 0 for a null root.
int GetCheckedByName(IThemeElement* root, const CString& name);
int GetCheckBoxChecked(IThemeControlCheckBox* box);
int GetRadioButtonChecked(IThemeControlRadioButton* button);
/// Only 1 sets the mark.
void SetChecked(IThemeElement* element, int check);
void SetCheckedByName(IThemeElement* root, const CString& name, int check);
void SetCheckBoxChecked(IThemeControlCheckBox* box, int check);
void SetRadioButtonChecked(IThemeControlRadioButton* button, int check);
