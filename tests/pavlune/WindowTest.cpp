/*
 * Follows a window from loading its markup through focus and keys to closing. ShowDialog returns
 * false with a warning if the markup cannot be used, and otherwise blocks until the window is
 * closed. A script therefore runs while that call is waiting. Show closes the window after its
 * script, but tests that call RunWindow themselves must close it on their own.
 */
#include <QWidget>

#include "pavlune/MarkupTest.h"

using testing::HasSubstr;
using Window = MarkupTest;

TEST_F(Window, FaultyMarkupIsReportedWithFileAndLineAndNothingIsShown) {
    const CString loop = folder.Path("loop.xaml");
    folder.Write("loop.xaml", ("<UserControl>\n\n<ProbePanel ConfigSource='" + loop + "'/></UserControl>").Str());
    CString deep;
    // The tags are never closed, so the expected message also shows that the depth limit stops the
    // reading before the missing end tags matter.
    for (int depth = 0; depth < 5000; ++depth) {
        deep += "<Border>";
    }
    const std::pair<CString, const char*> cases[] = {
        {"<Nonsense/>", "window.xaml:2: unknown tag <Nonsense>"},
        {"<sysString/>", "window.xaml:2: unknown tag <sysString>"},
        {"<Button Colour='red'/>", "window.xaml:2: unknown attribute Colour"},
        {"<Button Grid.Row='1'/>", "window.xaml:2: unknown attribute Grid.Row"},
        {"<Button Width='wide'/>", "window.xaml:2: Width=\"wide\" is not a valid value"},
        {"<Button Content='No_Such'/>", "window.xaml:2: Content=\"No_Such\" has no translation"},
        {"<Button Template='Heading'/>", "window.xaml:2: the resource in Template is of another kind"},
        {"<CheckBox><CheckBox/></CheckBox>", "window.xaml:2: <CheckBox> cannot hold elements"},
        {"<Button/>\n<Button/>", "window.xaml:3: <Window> holds only one element"},
        {"<CThemeMessageBox/>", "window.xaml:2: <CThemeMessageBox> cannot stand inside"},
        {"<Button>", "window.xaml:2: "},
        {deep, "window.xaml:2: elements are nested too deeply"},
        {"<ProbePanel/>", "window.xaml:2: cannot read"},
        {"<ProbePanel ConfigSource='" + loop + "'/>", "loop.xaml:3: "},
    };
    for (const auto& [content, error] : cases) {
        UseMarkup("<Window>\n" + content + "</Window>");
        // No script is there to close a window, so a dialog that opened by mistake would block
        // here. The same window is used for every case and must be able to load again after a
        // failure.
        EXPECT_FALSE(window.ShowDialog());
        EXPECT_THAT(warnings.Take(), HasSubstr(error));
    }
    window.SetConfigFile("Missing.xaml");
    EXPECT_FALSE(window.ShowDialog());
    EXPECT_THAT(warnings.Take(), HasSubstr("Missing.xaml:1: cannot read"));
}

TEST_F(Window, HasItsTreeBeforeCreateElementAndCanCloseInIt) {
    UseMarkup("<Window><Button Name='Ok'/></Window>");
    // The callback runs before the base class's CreateElement and already finds the button.
    // Closing this early must still end ShowDialog, which returns true because the markup itself
    // was good.
    window.onCreate = [&] {
        EXPECT_NE(window.FindElement("Ok"), nullptr);
        window.Close();
    };
    EXPECT_TRUE(window.ShowDialog());
}

TEST_F(Window, FindsItsOwnElementsBeforeThoseOfNestedPanels) {
    // The panel stands first in the markup, so a plain search in document order would find the
    // inner button.
    Show(PanelTag("Panel", "<StackPanel><Button Name='Both' Tag='inner'/><Button Name='Inner'/></StackPanel>") +
             "<Border><Button Name='Both' Tag='outer'/></Border>",
         [&](Ui&) {
             EXPECT_EQ(window.FindElement("Both")->GetTag(), "outer");
             EXPECT_NE(window.FindElement("Inner"), nullptr);
             // An empty name finds nothing, although the Border has no name.
             EXPECT_EQ(window.FindElement(""), nullptr);
         });
}

TEST_F(Window, TakesItsStateFromTheMarkupAndFollowsItOnScreen) {
    UseMarkup("<Window WindowState='Maximized' ResizeMode='CanResize'><Button Name='Ok'/></Window>");
    // The attributes stand on the window's own tag, which Show writes without any, so the markup
    // and the run are set up by hand.
    RunWindow([&] { window.ShowDialog(); },
              [&](Ui& ui) {
                  EXPECT_TRUE(ui.Root()->isMaximized());
                  // The window's own setter carries the state to the screen, without a notice.
                  window.SetNotifyEnabled(false);
                  window.SetWindowState(WindowStateType::kNormal);
                  EXPECT_FALSE(ui.Root()->isMaximized());
                  window.Close();
              });
}

TEST_F(Window, ThatForbidsClosingIgnoresEscapeAndTheWindowManager) {
    UseMarkup("<Window CanClose='False'><Button Name='Cancel' Style='CancelButton'/></Window>");
    RunWindow([&] { window.ShowDialog(); },
              [&](Ui& ui) {
                  ui.Press(Key::kEscape);
                  // Both ways of closing by the user are refused, but Close from code still works.
                  // The empty list at the end shows that Escape did not press the Cancel button
                  // either.
                  ui.RequestClose();
                  EXPECT_TRUE(ui.IsOpen());
                  window.Close();
              });
    EXPECT_EQ(window.events, CStringArray{});
}

TEST_F(Window, EnterPressesOnlyTheDefaultButtonAndTabFollowsTheMarkup) {
    Show(
        "<TextBox Name='A'/><Button Name='Last' TabIndex='1'/><TextBox Name='Skipped' IsTabStop='False'/>"
        "<Field Label='Sys_Name'><TextBox Name='B'/></Field>",
        [&](Ui& ui) {
            SetElementFocus(&Element("A"));
            // No button here is marked as the default one, so Enter in a text box must not press
            // Last.
            ui.Press(Key::kEnter);
            ui.Press(Key::kTab);
            // Tab passes over Last, whose TabIndex puts it after the elements without one, and
            // over Skipped, which is no tab stop.
            EXPECT_EQ(ui.Focused(), "B");
            ui.Press(Key::kTab);
            EXPECT_EQ(ui.Focused(), "Last");
        });
    EXPECT_EQ(window.events, CStringArray{});
}

TEST_F(Window, CanBeClosedWhileAMessageIsOpenOverIt) {
    UseMarkup("<Window><Button Name='Ask'/></Window>");
    window.onEvent = [](IThemeEvent*) {
        ShowThemeMessageBox("text", "caption");
        return 1;
    };
    RunWindow([&] { window.ShowDialog(); },
              [&](Ui& ui) {
                  ui.ClickForWindow("Ask", [&](Ui& box) {
                      // The window closes while its own onEvent is still waiting inside the
                      // message box. The box must keep its caption and text, and only the Escape
                      // below lets the handler return and the calls unwind.
                      window.Close();
                      EXPECT_EQ(box.Title() + "|" + box.Text("Text"), "caption|text");
                      box.Press(Key::kEscape);
                  });
              });
}
