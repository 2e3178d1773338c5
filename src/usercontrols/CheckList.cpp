#include "usercontrols/CheckList.h"

#include <QKeyEvent>

#include "pavlune/qt/Convert.h"
#include "pavlune/qt/RowView.h"

void CCheckListModel::Clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void CCheckListModel::Append(const CString& caption, bool checked) {
    Append(std::vector<SRow>{{caption, checked}});
}

void CCheckListModel::Append(std::vector<SRow> rows) {
    if (rows.empty()) {
        return;
    }
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
}

void CCheckListModel::SetChecked(int row, bool checked) {
    m_rows[row].isChecked = checked;
    emit dataChanged(index(row), index(row), {Qt::CheckStateRole});
}

int CCheckListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant CCheckListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole) {
        return ToQt(m_rows[index.row()].caption);
    }
    if (role == Qt::CheckStateRole) {
        return IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

CCheckListView::CCheckListView(std::function<void()> onToggled) : m_onToggled(std::move(onToggled)) {
    setModel(m_rows);
    setUniformItemSizes(true);
    setSelectionMode(NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UseThemeRows(*this);
}

void CCheckListView::mousePressEvent(QMouseEvent* event) {
    m_pressedRow = event->button() == Qt::LeftButton ? indexAt(event->pos()).row() : -1;
    QListView::mousePressEvent(event);
}

void CCheckListView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CCheckListView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (const int row = std::exchange(m_pressedRow, -1); row >= 0 && row == indexAt(event->pos()).row()) {
        Toggle(row);
    }
}

void CCheckListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        Toggle(currentIndex().row());
    } else {
        QListView::keyPressEvent(event);
    }
}

void CCheckListView::Toggle(int row) {
    m_rows->SetChecked(row, !m_rows->IsChecked(row));
    m_onToggled();
}
