/*
 * Ties a tree view to nodes that reach it a few rows at a time. Rows that arrive marked open are
 * gathered from the model's insert notices and expanded as a batch, while scrolling and layout ask
 * for more top rows at the end. Typing searches the nodes, so the row found may first have to be
 * given to the view.
 */
#include "usercontrols/devicetree/DeviceTreeView.h"

#include <QApplication>
#include <QScrollBar>

#include "pavlune/qt/Convert.h"

void CDeviceTreeView::SetModel(CDeviceTreeModel& model) {
    m_model = &model;
    setModel(&model);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &CDeviceTreeView::NoteOpenRows);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& row) { m_model->NodeAt(row).isOpen = true; });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& row) { m_model->NodeAt(row).isOpen = false; });
}

void CDeviceTreeView::NoteOpenRows(const QModelIndex& parent, int first, int last) {
    for (int row = first; row <= last; ++row) {
        if (const QModelIndex index = m_model->index(row, 0, parent); m_model->NodeAt(index).isOpen) {
            // The first row noted posts the call and later ones join its batch. If the batch is
            // opened sooner, the posted call finds the list empty and returns.
            if (m_newRows.empty()) {
                QMetaObject::invokeMethod(this, &CDeviceTreeView::OpenNewRows, Qt::QueuedConnection);
            }
            m_newRows.emplace_back(index);
        }
    }
}

void CDeviceTreeView::OpenNewRows() {
    if (m_newRows.empty()) {
        return;
    }
    // The rows are laid out once afterwards rather than as each opens.
    scheduleDelayedItemsLayout();
    // The list is emptied first, so that rows noted while these open start a batch of their own
    // instead of changing the list under the loop.
    for (const QPersistentModelIndex& row : std::exchange(m_newRows, {})) {
        if (row.isValid()) {
            OpenRows(row);
        }
    }
}

void CDeviceTreeView::OpenRows(const QModelIndex& row) {
    if (m_model->NodeAt(row).isOpen) {
        expand(row);
        for (int child = 0; child < m_model->rowCount(row); ++child) {
            OpenRows(m_model->index(child, 0, row));
        }
    }
}

void CDeviceTreeView::verticalScrollbarValueChanged(int value) {
    CRowView::verticalScrollbarValueChanged(value);
    if (value == verticalScrollBar()->maximum()) {
        ShowMoreRows();
    }
}

void CDeviceTreeView::updateGeometries() {
    CRowView::updateGeometries();
    const QScrollBar& bar = *verticalScrollBar();
    // Rows that do not fill the view, or a view scrolled to the end, want more.
    if (m_model && !m_isShowingMore && bar.value() == bar.maximum() && m_model->HasMoreTopRows()) {
        m_isShowingMore = true;
        // Posted, because rows must not be inserted in the middle of a layout; the flag keeps
        // repeated layouts from posting it again.
        QMetaObject::invokeMethod(this, &CDeviceTreeView::ShowMoreRows, Qt::QueuedConnection);
    }
}

void CDeviceTreeView::ShowMoreRows() {
    // Cleared before the rows go in, so that the layout they cause can ask for the next ones.
    m_isShowingMore = false;
    m_model->ShowTopRows();
    OpenNewRows();
}

void CDeviceTreeView::keyboardSearch(const QString& search) {
    m_model->PutOffMaking();
    const bool isGoingOn =
        !search.isEmpty() && m_sinceTyped.isValid() && m_sinceTyped.elapsed() <= QApplication::keyboardInputInterval();
    m_sinceTyped.start();
    m_typed = isGoingOn ? m_typed + search : search;
    const QModelIndex current = currentIndex();
    // A new search starts below the current row. A longer name starts at the current row itself,
    // which may still match: after "a" has found "abc", "ab" stays there.
    bool isPastCurrent = !isGoingOn && current.isValid();
    QString wanted = m_typed;
    // Typing "aaa" quickly looks for "a" below the current row each time.
    if (m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size()) {
        wanted = m_typed.back();
        isPastCurrent = true;
    }
    CDeviceNodes& nodes = m_model->Nodes();
    SDeviceNode* from = current.isValid() ? &m_model->NodeAt(current) : nodes.NextShown(nodes.Root());
    if (from && isPastCurrent) {
        from = nodes.NextShown(*from);
    }
    if (SDeviceNode* found = from ? nodes.FindShownName(*from, FromQt(wanted).Str()) : nullptr) {
        m_model->Reveal(*found);
        OpenNewRows();
        setCurrentIndex(m_model->IndexOf(*found));
    }
}
