/*
 * Checks a list control from both sides: what it tells its receiver, and what it makes of calls
 * with odd positions and sizes. The fixture is itself the receiver and turns each callback into a
 * line of text.
 */
#include <QTreeView>

#include "DKuPublicView/IUserXListCtrl.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;

class Table : public UiTest, public IMsgUserXListCtrl {
protected:
    Table() {
        panel.Element().SetName("Table");
        panel.Resize(400, 300);
        table.SetReceiver(this);
        // Both columns go in at 0, so Name ends up before Address. The rows below are added the
        // same way and read A, B, C.
        table.InsertColumn(0, "Address", kColumnRight, 100, 60);
        table.InsertColumn(0, "Name", kColumnLeft, 100, -1);
        for (const char* name : {"C", "B", "A"}) {
            table.InsertRow(0, 0);
            table.SetCellText(0, 0, name);
        }
    }

    void OnListSelect(int row, int) override { notices.push_back(FormatText("select %d", row)); }
    void OnListNotify0(int row, int) override { notices.push_back(FormatText("double %d", row)); }

    ShownPanel panel{"UserXListCtrl"};
    // Refers into `panel`, which therefore has to be declared first.
    IUserXListCtrl& table = panel.As<IUserXListCtrl>();
    CStringArray notices;
};

TEST_F(Table, ReportsWhatTheUserDoesAndNothingThatCodeDoes) {
    table.SelectRow(2);
    panel.ClickRow("Table", "A");
    panel.Press(Key::kDown);
    panel.DoubleClickRow("Table", "C");
    panel.ClickBesideRows("Table");
    table.SelectRow(1);
    // Removing the selected row from code is silent too; the last notice is from the click beside
    // the rows.
    table.DeleteAllRows();
    EXPECT_THAT(notices, ElementsAre("select 0", "select 1", "select 2", "double 2", "select -1"));
}

TEST_F(Table, IgnoresCellsThatDoNotExist) {
    // A position past the end appends, so this becomes row 3, the only one with "last".
    table.InsertRow(99, 0);
    table.SetCellText(3, 1, "last");
    for (const auto& [row, column] : {std::pair(-1, 0), std::pair(4, 0), std::pair(0, -1), std::pair(0, 2)}) {
        table.SetCellText(row, column, "stray");
    }
    EXPECT_THAT(panel.Rows("Table"), ElementsAre("A | ", "B | ", "C | ", " | last"));
}

TEST_F(Table, KeepsRowsAndColumnsAtTheirLeastSizes) {
    auto& view = dynamic_cast<QTreeView&>(panel.Find("Table"));
    table.InsertRow(1, 70);
    // Name has no least width of its own (-1) and takes the general 30, and a row of height 0
    // takes 50. Address keeps its 60 and the new row its 70.
    table.SetMetrics(30, 50, 20, 0);
    view.setColumnWidth(0, 5);
    view.setColumnWidth(1, 5);
    ProcessEvents();
    EXPECT_EQ(view.visualRect(view.model()->index(0, 0)).size(), QSize(30, 50));
    EXPECT_EQ(view.visualRect(view.model()->index(1, 1)).size(), QSize(60, 70));
}
