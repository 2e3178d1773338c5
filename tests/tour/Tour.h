#pragma once

#include "uisupport/UiTest.h"

/// A scene of the tour: it fills a window or panel with sample data, in the tour's language, and has it photographed.
class Tour : public UiTest {
protected:
    Tour();

    /// Saves the picture under the registered name of the window or panel. Fails on clipped texts and on inputs
    /// without an accessible name.
    static void Capture(Ui& window);
    /// A panel is given the size that its content asks for, if it has less.
    static void Capture(ShownPanel& panel);
    /// For something without a registered name, or a second state of a window; saved in the folder "more".
    static void CaptureExtra(Ui& ui, const CString& name);
    /// Runs an action that opens a window, captures the window and closes it with Escape.
    static void CaptureWindow(const Action& open);
};
