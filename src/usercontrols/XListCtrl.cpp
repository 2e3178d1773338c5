/*
 * Shows a table of text cells in a tree view without branches and reports selections and double
 * clicks to the receiver, if one is set. The look of the cells is held once, in the delegate: the
 * control writes it through ChangeLook, the delegate reads it when it measures and paints, and the
 * heading style reads the same copy so that headings and cells share their padding. Columns are
 * described in `m_columns`, from which InsertColumn refreshes the headings and InsertRow takes the
 * alignments, so columns are inserted before the rows that use them.
 */
#include <algorithm>

#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "DKuPublicView/IUserXListCtrl.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/RowView.h"
#include "registry/DVRObject.h"

namespace {

struct STableLook {
    float lineSpacing = 1;
    int minRowHeight = 0;
    QSize padding{0, 0};
    /// An invalid colour draws no line.
    QColor rowLine;
    QColor columnLine;

    // Half the width goes to each side, so 10 takes 5 from the left and 5 from the right. The
    // height is left alone here and counts in the row's size only.
    QRect Pad(const QRect& cell) const { return cell.adjusted(padding.width() / 2, 0, -padding.width() / 2, 0); }
};

class CCellPainter final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& cell) const override {
        // InsertRow keeps the row's own height in the first column, so a cell in another column
        // looks there.
        const int ownHeight = cell.siblingAtColumn(0).data(Qt::SizeHintRole).toSize().height();
        // With a font 16 high and a spacing of 1.5 this is 24; it is used only where the row has
        // no height of its own.
        const int usualHeight = qRound(static_cast<float>(option.fontMetrics.height()) * look.lineSpacing);
        const int width = option.fontMetrics.horizontalAdvance(cell.data().toString());
        const QSize size = QSize(width, ownHeight > 0 ? ownHeight : usualHeight) + look.padding;
        return size.expandedTo({0, look.minRowHeight});
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const override {
        QStyleOptionViewItem text = option;
        text.rect = look.Pad(option.rect);
        // The panel fills the whole cell, so a selection covers the padding too. The text then
        // goes into the narrower rectangle, without the focus and hover marks that would show its
        // edges.
        option.widget->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
        text.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, text, cell);

        const QRect& area = option.rect;
        // A QRect made from two corners includes both, so each of these is a strip one pixel thick
        // along the cell's edge.
        FillLine(*painter, {area.bottomLeft(), area.bottomRight()}, look.rowLine);
        FillLine(*painter, {area.topRight(), area.bottomRight()}, look.columnLine);
    }

    STableLook look;

private:
    static void FillLine(QPainter& painter, const QRect& line, const QColor& color) {
        if (color.isValid()) {
            painter.fillRect(line, color);
        }
    }
};

/// Lines the headings up with the padded cells below them.
class CHeadingStyle final : public QProxyStyle {
public:
    // A widget does not own the style set on it, so the style becomes a child of the delegate and
    // is deleted with it.
    explicit CHeadingStyle(CCellPainter& cells) : m_cells(cells) { setParent(&cells); }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // Only the label moves in; the heading's background keeps its full width. The option
        // arrives const, hence the copy.
        if (const auto* heading = qstyleoption_cast<const QStyleOptionHeader*>(option);
            heading && element == CE_HeaderLabel) {
            QStyleOptionHeaderV2 padded;
            static_cast<QStyleOptionHeader&>(padded) = *heading;
            padded.rect = m_cells.look.Pad(heading->rect);
            QProxyStyle::drawControl(element, &padded, painter, widget);
        } else {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }

private:
    const CCellPainter& m_cells;
};

class CUserXListCtrl final : public CDVRObject<CUserXListCtrl, CThemeControlBase>, public virtual IUserXListCtrl {
public:
    CUserXListCtrl() {
        m_view->setRootIsDecorated(false);
        m_view->setUniformRowHeights(false);
        m_view->setColumnCount(0);
        m_view->setHeaderHidden(false);
        m_view->setItemDelegate(m_cells);
        m_view->header()->setStyle(new CHeadingStyle(*m_cells));
        m_view->header()->setSectionsMovable(false);
        m_view->header()->setStretchLastSection(false);
        m_view->SetClearsBesideRows(true);
        // Holds a dragged column at its least width: with 60 as the minimum, a drag to 40 sets 60,
        // which signals again and then passes the test.
        QObject::connect(m_view->header(), &QHeaderView::sectionResized, m_cells, [this](int column, int, int width) {
            if (column < std::ssize(m_columns) && width < m_columns[column].minWidth) {
                m_view->setColumnWidth(column, m_columns[column].minWidth);
            }
        });
    }

    void SetReceiver(IMsgUserXListCtrl* receiver) override { m_receiver = receiver; }

    void InsertColumn(int column, const CString& heading, EColumnFormat format, int width, int minWidth) override {
        const Qt::Alignment side = format == kColumnRight    ? Qt::AlignRight
                                   : format == kColumnCenter ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
        // A position out of range goes to the nearer end. The view adds its new column last, so
        // the headings, alignments and widths of all are written anew below.
        m_columns.insert(m_columns.begin() + std::clamp(column, 0, m_view->columnCount()),
                         {ToQt(heading), side | Qt::AlignVCenter, width, minWidth});
        m_view->setColumnCount(static_cast<int>(m_columns.size()));
        for (int index = 0; index < m_view->columnCount(); ++index) {
            m_view->headerItem()->setText(index, m_columns[index].heading);
            m_view->headerItem()->setTextAlignment(index, m_columns[index].alignment);
            m_view->setColumnWidth(index, m_columns[index].width);
        }
    }

    void InsertRow(int row, int height) override {
        auto* item = new QTreeWidgetItem;
        // A height of 0 leaves the row to the font and the line spacing; see
        // CCellPainter::sizeHint.
        item->setSizeHint(0, {0, height});
        for (int column = 0; column < m_view->columnCount(); ++column) {
            item->setTextAlignment(column, m_columns[column].alignment);
        }
        m_view->insertTopLevelItem(std::clamp(row, 0, m_view->topLevelItemCount()), item);
    }

    void SetCellText(int row, int column, const CString& text) override {
        QTreeWidgetItem* item = m_view->topLevelItem(row);
        if (item && column >= 0 && column < m_view->columnCount()) {
            item->setText(column, ToQt(text));
        }
    }

    void SetLineSpacing(float lines) override { ChangeLook().lineSpacing = lines; }
    void SetHeadingHeight(int height) override { m_view->header()->setMinimumHeight(height); }
    void SetCellPadding(int horizontal, int vertical) override { ChangeLook().padding = {horizontal, vertical}; }
    void SetRowLineColor(COLORREF color) override { ChangeLook().rowLine = ToQColor(color); }
    void SetColumnLineColor(COLORREF color) override { ChangeLook().columnLine = ToQColor(color); }

    void SetMetrics(int minColumnWidth, int minRowHeight, int sidewaysScrollStep, int fillWidth) override {
        m_view->header()->setMinimumSectionSize(minColumnWidth);
        ChangeLook().minRowHeight = minRowHeight;
        m_view->horizontalScrollBar()->setSingleStep(sidewaysScrollStep);
        m_view->header()->setStretchLastSection(fillWidth != 0);
    }

    void DeleteAllRows() override { m_view->clear(); }
    void SelectRow(int row) override { m_view->SelectRow(m_view->model()->index(row, 0)); }

private:
    struct SColumn {
        QString heading;
        Qt::Alignment alignment;
        int width;
        int minWidth;
    };

    /// The rows are laid out anew once control is back in the event loop.
    STableLook& ChangeLook() {
        // Queued because the caller writes the new value only after this returns; a layout run at
        // once would still measure with the old look.
        QMetaObject::invokeMethod(m_view, &QTreeWidget::doItemsLayout, Qt::QueuedConnection);
        return m_cells->look;
    }

    void Notify(int code, const QModelIndex& cell) {
        if (m_receiver && code == kEventDoubleClick) {
            m_receiver->OnListNotify0(cell.row(), cell.column());
        } else if (m_receiver) {
            m_receiver->OnListSelect(cell.row(), cell.column());
        }
    }

    IMsgUserXListCtrl* m_receiver = nullptr;
    std::vector<SColumn> m_columns;
    CRowView<QTreeWidget>* m_view = CElementPeer::Attach(
        *this, new CRowView<QTreeWidget>([this](int code, const QModelIndex& cell) { Notify(code, cell); }));
    // Declared after `m_view`, which must exist by then to become its parent.
    CCellPainter* m_cells = new CCellPainter(m_view);
};

IDVRClassObjectImp<CUserXListCtrl> g_table("UserXListCtrl");

}  // namespace
