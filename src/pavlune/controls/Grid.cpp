/*
 * Arranges child elements in rows and columns through a Qt grid layout. The track lists from the
 * markup become stretch factors, and the cell data attached to a child gives its position and
 * span. Laying out goes through the children in order, numbers the cells row by row and remembers
 * which are taken, so that a child without a position can skip them. The layout is built anew when
 * the children change.
 */
#include <set>

#include <QGridLayout>

#include "classlib/Numbers.h"
#include "pavlune/controls/PanelBase.h"
#include "pavlune/markup/Markup.h"
#include "pavlune/qt/ElementItem.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"

namespace {

// The upper limit for row and column numbers and for spans, as well as for the number before a *.
constexpr int kMostTracks = 64;

/// "Auto,*,2*" as stretch factors: 0, 1, 2.
std::vector<int> ReadTracks(IDVRStream* node, const char* name) {
    CString text;
    ReadThemeAttribute(node, name, &text);
    std::vector<int> stretches;
    for (const CString& track : SplitAtCommas(text)) {
        // "2*" loses its last character and gives 2. "Auto" becomes "Aut", which is no number, so
        // it ends as 0; the test below lets it pass by name, while "0*" and "65*" are refused.
        const int share = track == "*" ? 1 : ParseInt(track.Left(track.GetLength() - 1)).value_or(0);
        if (track != "Auto" && (track.Right(1) != "*" || share < 1 || share > kMostTracks)) {
            node->ReportError(CString(name) + " takes Auto, * or a number before a *, not \"" + track + "\"");
            // A single Auto track replaces the whole list, which keeps the column count above zero
            // for the divisions in OnChildrenChanged.
            return {0};
        }
        stretches.push_back(share);
    }
    return stretches;
}

struct SCell final : IThemeData {
    bool ReadAttribute(IDVRStream* node, const CString& name) override {
        const struct {
            const char* name;
            int& value;
            int least;
        } attributes[] = {{"Grid.Row", row, 0},
                          {"Grid.Column", column, 0},
                          {"Grid.RowSpan", rowSpan, 1},
                          {"Grid.ColumnSpan", columnSpan, 1}};
        for (const auto& attribute : attributes) {
            if (name != attribute.name) {
                continue;
            }
            // Starts at the least value, so that the result is in range even when reading sets
            // nothing. A Grid.Row of 70 becomes 64 and is reported.
            int value = attribute.least;
            ReadThemeAttribute(node, attribute.name, &value);
            attribute.value = std::clamp(value, attribute.least, kMostTracks);
            if (attribute.value != value) {
                node->ReportError(name + " is out of range");
            }
            return true;
        }
        return false;
    }

    // -1 means that the markup names no row; it cannot come from there, as values read are raised
    // to at least 0.
    int row = -1;
    int column = -1;
    int rowSpan = 1;
    int columnSpan = 1;
};

/// Rows and columns. A child that names no cell takes the next free one, in reading order.
class CThemeGrid final : public CDVRObject<CThemeGrid, CThemePanelBase> {
public:
    CThemeGrid() {
        AddAttributeReader("Columns", [this](IDVRStream* node) { m_columns = ReadTracks(node, "Columns"); });
        AddAttributeReader("Rows", [this](IDVRStream* node) { m_rows = ReadTracks(node, "Rows"); });
    }

private:
    IThemeData* OnCreateThemeData() override { return new SCell; }

    void OnChildrenChanged() override {
        auto* layout = GetPeer()->SetLayout(new CPackedLayout<QGridLayout>(PackedDirections()));
        layout->setSpacing(GetSpacing());
        const int columnCount = static_cast<int>(m_columns.size());
        std::set<int> taken;
        int next = 0;
        for (int index = 0; index < GetChildElementCount(); ++index) {
            IThemeElement& child = *GetChildElement(index);
            const auto& cell = dynamic_cast<SCell&>(*child.GetParentAttachData());
            while (taken.contains(next)) {
                ++next;
            }
            // With 3 columns and next at 5 this gives row 1, column 2. A child that names only its
            // row starts at column 0.
            const int row = cell.row >= 0 ? cell.row : next / columnCount;
            const int column = cell.column >= 0 ? cell.column : cell.row >= 0 ? 0 : next % columnCount;
            layout->addItem(new CElementItem(child), row, column, cell.rowSpan, cell.columnSpan);
            // Counting goes on from where this child was put, so the children after a named cell
            // follow that cell.
            next = row * columnCount + column;
            // Marks the whole span as taken: with 3 columns, a 2 by 2 child at cell 1 takes 1, 2,
            // 4 and 5.
            for (int offset = 0; offset < cell.rowSpan * cell.columnSpan; ++offset) {
                taken.insert(next + offset / cell.columnSpan * columnCount + offset % cell.columnSpan);
            }
        }
        for (int column = 0; column < columnCount; ++column) {
            layout->setColumnStretch(column, m_columns[column]);
        }
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            layout->setRowStretch(static_cast<int>(row), m_rows[row]);
        }
    }

    Qt::Orientations PackedDirections() const {
        const auto allAuto = [](const std::vector<int>& tracks) {
            // An empty list counts as all Auto, so a grid without Rows is packed vertically.
            // Columns starts as a single * track and is not packed unless the markup makes all its
            // columns Auto.
            return std::all_of(tracks.begin(), tracks.end(), [](int share) { return share == 0; });
        };
        return Qt::Orientations().setFlag(Qt::Horizontal, allAuto(m_columns)).setFlag(Qt::Vertical, allAuto(m_rows));
    }

    std::vector<int> m_columns{1};
    std::vector<int> m_rows;
};

IDVRClassObjectImp<CThemeGrid> g_grid("Grid");

}  // namespace
