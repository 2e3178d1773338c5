#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "classlib/CString.h"

class QWidget;
class Ui;

using Action = std::function<void()>;
using Script = std::function<void(Ui&)>;

enum class Key { kEnter, kEscape, kTab, kSpace, kUp, kDown, kDelete };

/// A row that a list or tree shows: by its position among those not inside a closed row, or by its first text.
using Row = std::variant<int, CString>;

/// Uses a window or panel as a person would, with real input on its real widgets, which it finds by element name.
/// "Outer/Inner" names an element inside another. What a person could not do, such as clicking a missing, hidden or
/// disabled button, fails the test and ends the script.
class Ui {
public:
    explicit Ui(QWidget* root) : m_root(root) {}

    void Click(const CString& name);
    /// Clicks a check box or radio button unless it is in that state already.
    void Check(const CString& name, bool checked = true);
    /// Replaces the text of an edit box.
    void Type(const CString& name, const CString& text);
    /// Replaces it with what is pasted, which may hold what cannot be typed, such as a line break.
    void Paste(const CString& name, const CString& text);
    /// Goes to the widget that has the focus.
    void Press(Key key);
    /// As the window manager's close button does.
    void RequestClose();

    /// Clicks, closes the message box that this opens, and returns its text.
    CString ClickForMessage(const CString& name);
    /// Clicks, and runs the script on the window that this opens.
    void ClickForWindow(const CString& name, const Script& script);

    /// Of a text block, edit box, button, group box or combo box.
    CString Text(const CString& name) const;
    bool IsChecked(const CString& name) const;
    bool IsEnabled(const CString& name) const;
    bool IsVisible(const CString& name) const;
    /// The name of the element with the keyboard focus.
    CString Focused() const;
    CString Title() const;
    bool IsOpen() const;

    /// Opens a combo box and clicks an item.
    void Pick(const CString& name, const Row& item);
    /// Opens a combo box that drops down an element, so that the element can be used.
    void DropDown(const CString& name);
    /// The texts of a combo box's items.
    CStringArray Items(const CString& name) const;

    // Lists, trees, check-button lists and channel pickers.
    void ClickRow(const CString& name, const Row& row);
    void DoubleClickRow(const CString& name, const Row& row);
    void ClickBesideRows(const CString& name);
    /// Right-clicks the row and gives the names of the items of the context menu that this opens which can be chosen;
    /// then chooses `item` from them, or closes the menu when `item` is empty.
    CStringArray RightClickRow(const CString& name, const Row& row, const CString& item = {});
    /// The same beside the rows.
    CStringArray RightClickBesideRows(const CString& name, const CString& item = {});
    /// Clicks the row's tick box unless it is in that state already.
    void Tick(const CString& name, const Row& row, bool ticked = true);
    /// Clicks the row's arrow unless it is in that state already.
    void Expand(const CString& name, const Row& row, bool expanded = true);
    /// The rows that are not inside a closed one, each with its columns joined by " | ".
    CStringArray Rows(const CString& name) const;
    /// Those of them that are wholly ticked.
    CStringArray TickedRows(const CString& name) const;
    /// The first of them that is selected; empty for none.
    CString SelectedRow(const CString& name) const;
    /// Those of them that show a picture that could be loaded.
    CStringArray PicturedRows(const CString& name) const;

    /// Drags a slider's handle to a value and lets go.
    void Slide(const CString& name, int value);
    /// Of a slider or progress bar.
    int Value(const CString& name) const;

    QWidget* Root() const { return m_root; }
    /// The element's widget, a visible one if several have the name.
    QWidget& Find(const CString& name) const;
    /// The same, when a person could use it now.
    QWidget& Reach(const CString& name) const;

private:
    QWidget* m_root;
};

/// Runs an action that opens modal windows one after the other, and on each the next script, which has to close it.
/// A window too many or too few fails the test. The host's wait and start windows close by themselves and are left
/// to it, unless `selfClosingToo` is set.
void RunWindows(const Action& action, const std::vector<Script>& scripts, bool selfClosingToo = false);
inline void RunWindow(const Action& action, const Script& script) {
    RunWindows(action, {script});
}
/// Runs an action that opens one message box, closes the box and returns its text.
CString MessageOf(const Action& action);
/// A script for a message box: keeps its text and closes it.
Script ReadMessage(CString& text);

/// Lets layouts settle and posted events arrive.
void ProcessEvents();
/// Runs the event loop until the condition holds; fails the test and ends the script if that takes unduly long.
void WaitUntil(const std::function<bool()>& condition);
/// Makes every running dispatcher timer tick now.
void TickTimers();

/// Fails the test and ends the script that is running.
[[noreturn]] void StopScript(const CString& reason);
