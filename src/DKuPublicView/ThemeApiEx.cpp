/*
 * Reads and sets what windows show, through free functions over the theme's element interfaces.
 * The forms that take a name look the element up below a root and pass the pointer, null when
 * nothing matched, to the form that takes an element, where null is caught. Changes of an
 * element's text, visibility or enabling are followed by UpdateLayout; check marks and focus are
 * set without it.
 */
#include "DKuPublicView/ThemeApiEx.h"

#include "DKuPublicView/IUserCheckButtonList.h"
#include "DKuPublicView/IUserSelectChannel.h"
#include "classlib/Desktop.h"
#include "classlib/Diagnostics.h"
#include "registry/ClassFactory.h"

namespace {

// Differs from the 0 of an unchecked control. As a condition it counts as true, so compare a check
// state with 1 rather than testing for non-zero.
constexpr int kNoCheckState = -1;

CString TextOf(IThemeString* string) {
    return string ? string->GetText() : CString();
}

IThemeControlToggleButton* AsToggle(IThemeElement* element) {
    // A null element passes, as casting null gives null. A push button is reported but still
    // reaches the cast below, since ASSERT carries on.
    ASSERT(!dynamic_cast<IThemeControlButton*>(element));
    return dynamic_cast<IThemeControlToggleButton*>(element);
}

bool IsInput(IThemeElement* element) {
    return dynamic_cast<IThemeControlButtonBase*>(element) || dynamic_cast<IThemeControlComboBox*>(element) ||
           dynamic_cast<IThemeControlEdit*>(element) || dynamic_cast<IThemeControlSlider*>(element) ||
           dynamic_cast<IUserCheckButtonList*>(element) || dynamic_cast<IUserSelectChannel*>(element);
}

}  // namespace

CString GetThemeText(const CString& key, const CString& defaultText) {
    return Translate(key, defaultText);
}

CRef<IThemeString> CreateThemeString(const char* text) {
    CRef<IThemeString> string = CreateObject<IThemeString>("sysString");
    if (string) {
        string->SetText(text);
    }
    return string;
}

void ShowThemeMessageBox(const CString& text, const CString& caption) {
    if (const auto box = CreateThemeWindow<IMessageBox>("CThemeMessageBox")) {
        box->ShowMessage(text, caption, 0);
    } else {
        // Without a themed box the text still reaches the desktop, but the caption is dropped.
        Desktop().ShowMessage(text);
    }
}

IThemeElement* FindElementByName(IThemeElement* root, const CString& name) {
    ASSERT(root);
    // ASSERT only reports, so a null root still has to be caught here.
    return root ? root->FindElement(name.GetString()) : nullptr;
}

void SetEditText(IThemeControlEdit* edit, const CString& text) {
    if (edit) {
        edit->SetText(CreateThemeString(text.GetString()).Get());
        edit->UpdateLayout();
    }
}

CString GetEditText(IThemeControlEdit* edit) {
    return TextOf(edit ? edit->GetText() : nullptr);
}

void SetTextBlockText(IThemeEleTextBlock* block, const CString& text) {
    if (block) {
        block->SetText(text.GetString());
        block->UpdateLayout();
    }
}

CString GetTextBlockText(IThemeEleTextBlock* block) {
    return TextOf(block ? block->GetText() : nullptr);
}

void SetElementText(IThemeElement* root, const CString& name, const CString& text) {
    SetTextBlockText(FindElementAs<IThemeEleTextBlock>(root, name), text);
}

void SetWindowTitle(IThemeWindow* window, const CString& text) {
    window->SetTitle(CreateThemeString(text.GetString()).Get());
}

void SetContentText(IThemeControlContent* control, const CString& text) {
    if (control) {
        control->SetContent(CreateThemeString(text.GetString()).Get());
        control->UpdateLayout();
    }
}

void SetElementVisibility(IThemeElement* element, VisibilityType visibility) {
    if (element) {
        element->SetVisibility(visibility);
        element->UpdateLayout();
    }
}

void SetElementVisibilityByName(IThemeElement* root, const CString& name, VisibilityType visibility) {
    SetElementVisibility(FindElementByName(root, name), visibility);
}

void ShowElement(IThemeElement* element, int visible, int collapse) {
    // A non-zero `visible` wins, and `collapse` is then not looked at: (0, 1) gives kCollapsed,
    // (0, 0) gives kHidden.
    SetElementVisibility(element, visible ? kVisible : collapse ? kCollapsed : kHidden);
}

void ShowElementByName(IThemeElement* root, const CString& name, int visible, int collapse) {
    ShowElement(FindElementByName(root, name), visible, collapse);
}

int IsElementVisible(IThemeElement* element) {
    return element && element->GetVisibility() == kVisible;
}

void SetElementEnabled(IThemeElement* element, int enable) {
    if (element) {
        // The number is compared, not converted, so a -1 from GetChecked disables instead of
        // counting as true.
        element->SetIsEnabled(enable == 1);
        element->UpdateLayout();
    }
}

void EnableElementTree(IThemeElement* element, int enable) {
    // An input is set as a whole and its own children are not visited. Null ends here too, as
    // SetElementEnabled ignores it.
    if (!element || IsInput(element)) {
        SetElementEnabled(element, enable);
        return;
    }
    for (int index = 0; index < element->GetLogicElementCount(); ++index) {
        // A child that is no IThemeElement becomes null in the cast, which the first test of the
        // next call absorbs.
        EnableElementTree(dynamic_cast<IThemeElement*>(element->GetLogicElement(index)), enable);
    }
}

void EnableElementTreeByName(IThemeElement* root, const CString& name, int enable) {
    EnableElementTree(FindElementByName(root, name), enable);
}

void SetElementFocus(IThemeElement* element) {
    if (element) {
        element->SetIsFocused(true);
    }
}

int GetChecked(IThemeElement* element) {
    IThemeControlToggleButton* toggle = AsToggle(element);
    return toggle ? toggle->GetIsChecked() : kNoCheckState;
}

int GetCheckedByName(IThemeElement* root, const CString& name) {
    IThemeElement* element = FindElementByName(root, name);
    // The lookup has already reported a null root; the answer is then 0, while a name that matches
    // nothing under a valid root gives -1.
    return root ? GetChecked(element) : 0;
}

int GetCheckBoxChecked(IThemeControlCheckBox* box) {
    return GetChecked(box);
}

int GetRadioButtonChecked(IThemeControlRadioButton* button) {
    return GetChecked(button);
}

void SetChecked(IThemeElement* element, int check) {
    if (IThemeControlToggleButton* toggle = AsToggle(element)) {
        // Writing back a state that was read as -1 clears the mark.
        toggle->SetIsChecked(check == 1);
    }
}

void SetCheckedByName(IThemeElement* root, const CString& name, int check) {
    SetChecked(FindElementByName(root, name), check);
}

void SetCheckBoxChecked(IThemeControlCheckBox* box, int check) {
    SetChecked(box, check);
}

void SetRadioButtonChecked(IThemeControlRadioButton* button, int check) {
    SetChecked(button, check);
}
