/*
 * Checks the free functions that work on an element, or on a root and a name, for texts, check
 * states, visibility and enabling. Their effect is compared with what the elements hold and with
 * what Ui reads from the screen. Null, an unknown name or an element of the wrong kind each has a
 * defined result, and where a warning is expected it is taken from the captured warnings.
 */
#include "pavlune/MarkupTest.h"
#include "uisupport/Application.h"

using testing::HasSubstr;
using ThemeApi = MarkupTest;

TEST_F(ThemeApi, ATextFallsBackToItsDefaultAndThenToItsKey) {
    EXPECT_EQ(GetThemeText("Sys_Cancel", "default"), "Cancel");
    UseLanguage("zh");
    EXPECT_EQ(GetThemeText("Sys_Cancel", "default"), "取消");
    // The default is used only when the key has no text, so the existing key above ignores it.
    EXPECT_EQ(GetThemeText("No_Such", "default"), "default");
    // The key exists here, but its resource is a style, which counts as no text.
    EXPECT_EQ(GetThemeText("Heading", "a style is no text"), "a style is no text");
    EXPECT_EQ(GetThemeText(""), "");
    // Without a default the key itself comes back, so a gap stays visible on screen, and a warning
    // names it.
    EXPECT_EQ(GetThemeText("No_Such"), "No_Such");
    EXPECT_THAT(warnings.Take(), HasSubstr("No_Such"));
}

TEST_F(ThemeApi, EnablingATreeChangesOnlyItsInputs) {
    Show("<GroupBox Name='Group'><Field Label='Sys_Name' LabelName='Label'><TextBox Name='Edit'/>" +
             PanelTag("Panel", "<Button Name='Button'/>") + "</Field></GroupBox>",
         [&](Ui& ui) {
             // The value 2 disables, as only 1 enables. The walk goes down into the nested panel
             // and reaches its button, but labels and containers keep their state.
             EnableElementTreeByName(&window, "Group", 2);
             EXPECT_FALSE(ui.IsEnabled("Edit") || ui.IsEnabled("Button"));
             EXPECT_TRUE(ui.IsEnabled("Label") && ui.IsEnabled("Panel"));
             EnableElementTreeByName(&window, "Group", 1);
             EXPECT_TRUE(ui.IsEnabled("Edit") && ui.IsEnabled("Button"));
         });
}

TEST_F(ThemeApi, RadioButtonsOfAGroupExcludeEachOtherAndCanAllBeCleared) {
    Show(
        "<RadioButton Name='A' GroupName='G' IsChecked='True'/><Border><RadioButton Name='B' GroupName='G'/></Border>"
        "<Border><RadioButton Name='Alone' IsChecked='True'/></Border>",
        [&](Ui& ui) {
            // The group goes by its name and not by the parent, so B unchecks A from inside a
            // Border. Alone has no group and is left as it was.
            ui.Click("B");
            EXPECT_EQ(GetCheckedByName(&window, "A"), 0);
            EXPECT_EQ(GetCheckedByName(&window, "Alone"), 1);
            // Here 2 clears just as 0 does, and nothing else in the group is checked in its place.
            SetCheckedByName(&window, "B", 2);
            SetCheckedByName(&window, "Alone", 0);
            EXPECT_FALSE(ui.IsChecked("A") || ui.IsChecked("B") || ui.IsChecked("Alone"));
        });
}

TEST_F(ThemeApi, WhatHasNoCheckStateSaysSo) {
    Show("<TextBlock Name='Text'/><Button Name='Button'/>", [&](Ui&) {
        // Elements without a check state and names that are not found give the same -1, so a
        // caller cannot tell them apart. A null root gives 0 instead, along with a failed
        // assertion.
        EXPECT_EQ(GetCheckedByName(&window, "Text"), -1);
        EXPECT_EQ(GetCheckedByName(&window, "Missing"), -1);
        EXPECT_EQ(GetCheckedByName(&window, "Button"), -1);
        EXPECT_THAT(warnings.Take(), HasSubstr("ThemeApiEx.cpp:"));
        EXPECT_EQ(GetCheckedByName(nullptr, "Button"), 0);
        EXPECT_THAT(warnings.Take(), HasSubstr("assertion failed: root"));
    });
}

TEST_F(ThemeApi, TextsAreHeldByTheElementsThatShowThem) {
    Show("<TextBox Name='Edit'/><TextBlock Name='Text'/><Button Name='Button'/>", [&](Ui& ui) {
        auto& edit = Element<IThemeControlEdit>("Edit");
        SetEditText(&edit, "typed");
        EXPECT_EQ(GetEditText(&edit), "typed");
        // The element is the sole holder: the setter keeps no extra reference, and the getter
        // hands out its pointer without counting.
        EXPECT_EQ(edit.GetText()->GetRefCount(), 1);

        auto& button = Element<IThemeControlContent>("Button");
        SetContentText(&button, "Press");
        EXPECT_EQ(ui.Text("Button"), "Press");
        EXPECT_EQ(button.GetContent()->GetRefCount(), 1);

        SetWindowTitle(&window, "Caption");
        EXPECT_EQ(ui.Title(), "Caption");
        EXPECT_EQ(window.GetTitle()->GetRefCount(), 1);

        SetElementText(&window, "Text", "shown");
        // SetElementText changes only text blocks. A button or an unknown name is passed over, so
        // the button still reads "Press" below.
        SetElementText(&window, "Button", "no text block");
        SetElementText(&window, "Missing", "nowhere");
        EXPECT_EQ(GetTextBlockText(&Element<IThemeEleTextBlock>("Text")), "shown");
        EXPECT_EQ(ui.Text("Button"), "Press");
        EXPECT_EQ(GetEditText(nullptr), "");
        EXPECT_EQ(GetTextBlockText(nullptr), "");
    });
}

TEST_F(ThemeApi, VisibilityAndEnablingFollowTheirFlags) {
    Show("<Button Name='Button'/>", [&](Ui& ui) {
        IThemeElement& button = Element("Button");
        const struct {
            int visible, collapse;
            VisibilityType visibility;
        } shown[] = {{0, 0, kHidden}, {0, 1, kCollapsed}, {1, 0, kVisible}, {2, 1, kVisible}};
        for (const auto& [visible, collapse, visibility] : shown) {
            ShowElementByName(&window, "Button", visible, collapse);
            EXPECT_EQ(button.GetVisibility(), visibility) << visible << collapse;
            EXPECT_EQ(IsElementVisible(&button), visibility == kVisible) << visible << collapse;
        }
        EXPECT_EQ(IsElementVisible(nullptr), 0);

        // The 1 before each other value enables the button again, so that 0, -1 and 2 each have to
        // disable it. This is stricter than visibility, where 2 counts as on.
        for (const int flag : {1, 0, 1, -1, 1, 2}) {
            SetElementEnabled(&button, flag);
            EXPECT_EQ(ui.IsEnabled("Button"), flag == 1) << flag;
        }
    });
}
