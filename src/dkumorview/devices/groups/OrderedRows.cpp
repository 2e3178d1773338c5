#include "dkumorview/devices/groups/OrderedRows.h"

#include <algorithm>

void COrderedRows::Attach(IMFCTreeCtrl* control, const CString& icon, TreeItems rows) {
    m_control = control;
    m_control->SetImageFiles({icon});
    m_rows = std::move(rows);
    Refresh();
}

const SDataTreeItem* COrderedRows::GetSelected() const {
    const auto found = std::ranges::find(m_rows, m_control->GetSelectedItem(), &SDataTreeItem::hItem);
    return found == m_rows.end() ? nullptr : &*found;
}

int COrderedRows::GetSelectedIndex() const {
    const SDataTreeItem* selected = GetSelected();
    return selected ? static_cast<int>(selected - m_rows.data()) : -1;
}

void COrderedRows::Add(SDataTreeItem row) {
    if (std::ranges::find(m_rows, row.strKey, &SDataTreeItem::strKey) == m_rows.end()) {
        row.hItem = m_control->InsertItem(row.strText);
        m_rows.push_back(std::move(row));
    }
}

bool COrderedRows::HandleEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    const bool isFromControl = source == m_control->GetName();
    if (source == "Delete" || (isFromControl && IsDoubleClick(event))) {
        DeleteSelected();
    } else if (source == "MoveUp") {
        MoveSelected(-1);
    } else if (source == "MoveDown") {
        MoveSelected(+1);
    } else if (source == "Clear") {
        m_rows.clear();
        Refresh();
    } else {
        return isFromControl;
    }
    return true;
}

void COrderedRows::DeleteSelected() {
    if (const int index = GetSelectedIndex(); index >= 0) {
        m_control->DeleteItem(m_rows[index].hItem);
        m_rows.erase(m_rows.begin() + index);
    }
}

void COrderedRows::MoveSelected(int step) {
    const int from = GetSelectedIndex();
    const int to = from + step;
    if (from >= 0 && to >= 0 && to < std::ssize(m_rows)) {
        std::swap(m_rows[from], m_rows[to]);
        Refresh();
        m_control->SelectItem(m_rows[to].hItem);
    }
}

void COrderedRows::Refresh() {
    m_control->DeleteAllItems();
    for (SDataTreeItem& row : m_rows) {
        row.hItem = m_control->InsertItem(row.strText);
    }
}

bool IsDoubleClick(IThemeEvent* event) {
    auto* mouse = dynamic_cast<CThemeEventMouse*>(event);
    return mouse && mouse->GetCode() == kEventDoubleClick;
}
