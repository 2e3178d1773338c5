#pragma once

#include "dkumorview/devices/groups/DataTreeItem.h"

/// The rows of a tree control that serves as a flat list, which the user fills and arranges.
class COrderedRows {
public:
    /// Shows the rows as they are, each with the picture of a theme file. The control is not owned.
    void Attach(IMFCTreeCtrl* control, const CString& icon, TreeItems rows);

    const TreeItems& GetRows() const { return m_rows; }
    /// Null when no row is selected.
    const SDataTreeItem* GetSelected() const;

    /// Appends the row, unless one has its key already.
    void Add(SDataTreeItem row);
    /// Carries out the buttons "Delete", "MoveUp", "MoveDown" and "Clear", and a double click on a row, which deletes
    /// it. False for an event that comes neither from one of those buttons nor from the control.
    bool HandleEvent(IThemeEvent* event);

private:
    /// -1 for none.
    int GetSelectedIndex() const;
    void DeleteSelected();
    void MoveSelected(int step);
    void Refresh();

    IMFCTreeCtrl* m_control = nullptr;
    TreeItems m_rows;
};

bool IsDoubleClick(IThemeEvent* event);
