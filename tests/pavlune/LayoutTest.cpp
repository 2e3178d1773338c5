/*
 * Shows small layouts and compares where the widgets land with numbers worked out from sizes,
 * margins, docking and spacing. Some tests then change an element from code and measure again,
 * which shows that the layout follows. Others look at focus, enabling, colours and fonts as the
 * widgets report them.
 */
#include <QWidget>

#include "pavlune/MarkupTest.h"

namespace {

class Layout : public MarkupTest {
protected:
    // Gives the widget's rectangle in the coordinates of the element named Area, which must be one
    // of its ancestors in the markup. Pending events are handled first, so that a change made just
    // before is already laid out.
    static QRect Place(Ui& ui, const CString& name) {
        ProcessEvents();
        const QWidget& widget = ui.Find(name);
        return {widget.mapTo(&ui.Find("Area"), QPoint()), widget.size()};
    }
};

TEST_F(Layout, SizeMarginAndAlignmentPlaceAnElementInItsCell) {
    Show(
        "<Grid Name='Area' Width='300' Height='100' Columns='*,2*' Rows='*' Spacing='0'>"
        "<Border Name='A' Width='40' Height='20' HorizontalAlignment='Right' VerticalAlignment='Bottom' Margin='5'/>"
        "<Border Name='B' Margin='1,2,3,4' MaxWidth='150'/></Grid>",
        [&](Ui& ui) {
            // The columns share 300 as 100 and 200. A ends 5 before the right and bottom edges of
            // its cell, so it starts at 100 - 5 - 40 = 55 and 100 - 5 - 20 = 75.
            EXPECT_EQ(Place(ui, "A"), QRect(55, 75, 40, 20));
            // B's cell starts at 100, and the left margin of 1 makes that 101. Of the 200 - 1 - 3
            // = 196 left for the width, MaxWidth allows 150. The height is 100 - 2 - 4 = 94.
            EXPECT_EQ(Place(ui, "B"), QRect(101, 2, 150, 94));
            // QRect takes a size but CRect takes edges: 101 + 150 = 251 and 2 + 94 = 96.
            EXPECT_EQ(Element("B").GetElementRect(), (CRect{101, 2, 251, 96}));
            Element("A").SetHorizontalAlignment(HorizontalAlignmentType::kLeft);
            EXPECT_EQ(Place(ui, "A").left(), 5);
        });
}

TEST_F(Layout, DockedElementsTakeTheirSidesAndTheLastOneTheRest) {
    Show(
        "<DockPanel Name='Area' Width='200' Height='100' Spacing='0'>"
        "<Border Name='Bottom' DockPanel.Dock='Bottom' Height='10'/><Border Name='Right' DockPanel.Dock='Right' "
        "Width='30'/><Border Name='Rest'/></DockPanel>",
        [&](Ui& ui) {
            // The order in the markup decides who gets the corner. Bottom comes first and takes
            // the full width of 200, so Right gets only the 90 above it, and Rest keeps 200 - 30 =
            // 170.
            EXPECT_EQ(Place(ui, "Bottom"), QRect(0, 90, 200, 10));
            EXPECT_EQ(Place(ui, "Right"), QRect(170, 0, 30, 90));
            EXPECT_EQ(Place(ui, "Rest"), QRect(0, 0, 170, 90));
        });
}

TEST_F(Layout, HiddenKeepsItsSpaceAndCollapsedDoesNot) {
    Show("<StackPanel Name='Area'><Border Name='A' Height='30'/><Border Name='B' Height='10'/></StackPanel>",
         [&](Ui& ui) {
             const int fullHeight = ui.Root()->height();
             // With both flags 0 the element is hidden but keeps its place: B stays below A's
             // height of 30 and a gap of 8. Without the last argument A collapses and the gap goes
             // with it, hence the 38.
             ShowElementByName(&window, "A", 0, 0);
             EXPECT_FALSE(ui.IsVisible("A"));
             EXPECT_EQ(Place(ui, "B").top(), 38);
             ShowElementByName(&window, "A", 0);
             EXPECT_EQ(Place(ui, "B").top(), 0);
             EXPECT_EQ(ui.Root()->height(), fullHeight - 38);
             ShowElementByName(&window, "A", 1);
             EXPECT_TRUE(ui.IsVisible("A"));

             // The element's own setter carries the value to the screen, without a notice.
             Element("A").BindPropertyTo("Visibility", &Element("B"), "Visibility");
             Element("B").SetNotifyEnabled(false);
             Element("A").SetVisibility(kCollapsed);
             EXPECT_FALSE(ui.IsVisible("B"));
         });
}

TEST_F(Layout, EnablingAndFocusComeFromTheMarkup) {
    Show(
        "<TextBox Name='Off' IsEnabled='False'/><TextBox Name='Unreachable' Focusable='False'/>"
        "<TextBox Name='First' IsFocused='True'/>",
        [&](Ui& ui) {
            EXPECT_FALSE(ui.IsEnabled("Off"));
            EXPECT_EQ(ui.Focused(), "First");
            // Focusable='False' also holds against a request from code, so the focus stays where
            // the markup put it.
            SetElementFocus(&Element("Unreachable"));
            EXPECT_EQ(ui.Focused(), "First");
            EXPECT_TRUE(Element("First").GetIsFocused());
        });
}

TEST_F(Layout, FieldsStayAlignedWhenALabelChangesAndNameTheirInputs) {
    Show(
        "<StackPanel Name='Area'><Field Label='Sys_Port' LabelName='Label'><TextBox Name='A'/></Field>"
        "<Border><Field Label='Sys_IdCar'><TextBox Name='B'/></Field></Border></StackPanel>",
        [&](Ui& ui) {
            const int left = Place(ui, "A").left();
            // The two fields have different parents, so their inputs line up only if the label
            // width is shared beyond one container. Lengthening one label must therefore move both
            // inputs.
            EXPECT_EQ(Place(ui, "B").left(), left);
            EXPECT_EQ(ui.Find("A").accessibleName(), "Port");
            SetElementText(&window, "Label", "A label that is much longer than the other");
            EXPECT_GT(Place(ui, "A").left(), left);
            EXPECT_EQ(Place(ui, "B").left(), Place(ui, "A").left());
        });
}

TEST_F(Layout, BrushesAndFontsTakeEffect) {
    Show(
        "<Border Name='Area' Background='#ff0000' BorderBrush='#0000ff' BorderThickness='2' Padding='4' "
        "FontSize='20'><TextBlock Name='Text' Style='Heading' Text='Sys_Ok'/></Border>",
        [&](Ui& ui) {
            const QImage picture = ui.Find("Area").grab().toImage();
            // The border covers pixels 0 and 1 and the padding pixels 2 to 5, so (1, 1) hits the
            // border and (3, 3) the background, clear of the text.
            EXPECT_EQ(picture.pixelColor(1, 1), Qt::blue);
            EXPECT_EQ(picture.pixelColor(3, 3), Qt::red);
            // The size is inherited from the border around the text, while the weight comes from
            // the Heading style.
            EXPECT_EQ(ui.Find("Text").font().pointSize(), 20);
            EXPECT_TRUE(ui.Find("Text").font().bold());
        });
}

}  // namespace
