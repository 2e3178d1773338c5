#pragma once

#include <QElapsedTimer>

#include "pavlune/qt/RowView.h"
#include "usercontrols/devicetree/DeviceTreeModel.h"

/// The rows of a `CDeviceTreeModel`. It asks for more rows of the top level when it is scrolled to the end or has
/// room for them, opens the rows that are open in the nodes as they come, and finds a row by the beginning of its name
/// as the user types it: from the current row on, wrapping round; more letters typed quickly make the name longer, and
/// the same letter again goes on to the next row that begins with it.
class CDeviceTreeView final : public CRowView<QTreeView> {
public:
    using CRowView::CRowView;

    /// The view keeps the nodes' open rows and its own alike. Call it once.
    void SetModel(CDeviceTreeModel& model);
    /// Opens the rows that came in open since it last did. It does so by itself once their notice has been handed out
    /// and the event loop runs again, so that no change begins meanwhile; whoever changed the model may call it sooner.
    void OpenNewRows();

    void keyboardSearch(const QString& search) override;

protected:
    void verticalScrollbarValueChanged(int value) override;
    void updateGeometries() override;

private:
    void NoteOpenRows(const QModelIndex& parent, int first, int last);
    void OpenRows(const QModelIndex& row);
    void ShowMoreRows();

    CDeviceTreeModel* m_model = nullptr;
    /// Rows that came in open, with the open rows below them.
    std::vector<QPersistentModelIndex> m_newRows;
    bool m_isShowingMore = false;
    QString m_typed;
    QElapsedTimer m_sinceTyped;
};
