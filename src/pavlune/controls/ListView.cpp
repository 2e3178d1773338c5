/*
 * Shows a flat list in a QTreeWidget whose top-level items are the rows. The control turns list
 * calls into operations on those items, while the widget keeps the headings and relative widths of
 * its columns and shares out the viewport again when its width changes. Row events go the other
 * way: the row view calls back with a code and a model index, and the control fires a list event
 * holding the row number. A column has to be inserted before text can be set in it, since
 * SetItemText refuses columns that do not exist.
 */
#include <numeric>

#include <QTreeWidget>

#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeDataControls.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/RowView.h"
#include "registry/DVRObject.h"

namespace {

/// Its columns share its width, and keep their proportions when that changes.
class CListWidget final : public CRowView<QTreeWidget> {
public:
    explicit CListWidget(Report report) : CRowView(std::move(report)) {
        setRootIsDecorated(false);
        setSelectionMode(ExtendedSelection);
        setColumnCount(0);
        header()->setSectionsMovable(false);
        SetClearsBesideRows(true);
    }

    int AddColumn(int column, const QString& heading, int width) {
        // Positions out of range are pulled to the nearest end, so the caller has to go on with
        // the returned index and not with the one it asked for.
        column = std::clamp(column, 0, columnCount());
        m_headings.insert(column, heading);
        // ShareWidth uses the widths as proportions and divides by their sum, which the minimum of
        // 1 keeps above zero.
        m_widths.insert(column, std::max(width, 1));
        // Setting the labels also makes the new column, because QTreeWidget raises its column
        // count to fit them. The header and the shares are worked out afterwards, as both depend
        // on the new column.
        setHeaderLabels(m_headings);
        ShowHeader(m_showsHeader);
        ShareWidth();
        updateGeometry();
        return column;
    }

    /// A header without any text stays hidden.
    void ShowHeader(bool shows) {
        // The wish is kept so that AddColumn can apply it again: a header that was asked for while
        // no column had text appears with the first heading that is not empty.
        m_showsHeader = shows;
        setHeaderHidden(!shows || m_headings.join(QString()).isEmpty());
    }

    QSize sizeHint() const override {
        // Two columns of 100 and 50 with a frame 1 pixel wide ask for 152 pixels. Without columns
        // the base class decides.
        const QSize usual = CRowView::sizeHint();
        return {m_widths.isEmpty() ? usual.width() : TotalWidth() + 2 * frameWidth(), usual.height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        CRowView::resizeEvent(event);
        if (event->size().width() != event->oldSize().width()) {
            ShareWidth();
        }
    }

private:
    int TotalWidth() const { return std::accumulate(m_widths.begin(), m_widths.end(), 0); }

    // Computed from the widths given at insertion, not from the current ones, so rounding errors
    // do not pile up over many resizes. Widths of 100 and 50 in a viewport of 300 become 200 and
    // 100.
    void ShareWidth() {
        for (int column = 0; column < m_widths.size(); ++column) {
            setColumnWidth(column, m_widths[column] * viewport()->width() / TotalWidth());
        }
    }

    QStringList m_headings;
    QList<int> m_widths;
    bool m_showsHeader = true;
};

class CThemeListView final : public CDVRObject<CThemeListView, CThemeControlBase>, public CListCtrl {
public:
    CThemeListView() {
        AddAttribute<bool>("ShowHeader", [this](bool shows) { m_list->ShowHeader(shows); });
    }

    void ModifyStyle(std::uint32_t remove, std::uint32_t add) override {
        // If both masks hold the flag, adding wins. Other style bits have no effect.
        if (add & kListSingleSelection) {
            m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        } else if (remove & kListSingleSelection) {
            m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }

    int InsertColumn(int column, const CString& heading, int width) override {
        return m_list->AddColumn(column, ToQt(heading), width);
    }

    int InsertItem(int row, const CString& text) override {
        row = std::clamp(row, 0, GetItemCount());
        m_list->insertTopLevelItem(row, new QTreeWidgetItem(QStringList(ToQt(text))));
        return row;
    }

    bool DeleteItem(int row) override {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        if (!item) {
            return false;
        }
        // Qt moves the current index to a neighbour when its row is removed, and in single
        // selection mode it selects that neighbour. Clearing the index first prevents this.
        if (item == m_list->currentItem()) {
            m_list->selectionModel()->clearCurrentIndex();
        }
        // Deleting an item also takes it out of the tree, so the rows below move up by one.
        delete item;
        return true;
    }

    void DeleteAllItems() override { m_list->clear(); }
    int GetItemCount() override { return m_list->topLevelItemCount(); }

    bool SetItemText(int row, int column, const CString& text) override {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        if (!item || column < 0 || column >= m_list->columnCount()) {
            return false;
        }
        item->setText(column, ToQt(text));
        return true;
    }

    CString GetItemText(int row, int column) override {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        return item ? FromQt(item->text(column)) : CString();
    }

    int GetSelectedRow() override {
        int first = -1;
        // The ranges come in no particular order, so all are searched for the topmost row: with
        // rows 5 to 7 and row 2 selected the result is 2. An empty selection gives -1.
        for (const QItemSelectionRange& range : m_list->selectionModel()->selection()) {
            first = first < 0 ? range.top() : std::min(first, range.top());
        }
        return first;
    }

    void SelectRow(int row) override { m_list->SelectRow(m_list->model()->index(row, 0)); }

private:
    void Raise(int code, int row) {
        CThemeEvent_ListCtrl event(code, row);
        FireEvent(&event);
    }

    // Made by the member initializer, so it exists before the constructor body and the attribute
    // handler use it.
    CListWidget* m_list = CElementPeer::Attach(
        *this, new CListWidget([this](int code, const QModelIndex& row) { Raise(code, row.row()); }));
};

IDVRClassObjectImp<CThemeListView> g_listView("ListView");

}  // namespace
