#pragma once

#include <functional>

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

#include "pavlune/ThemeEvents.h"

/// Gives the rows of a view the theme's height.
void UseThemeRows(QAbstractItemView& view);
/// A small square of the colour.
QIcon MakeSwatch(const QColor& color);

/// A `QTreeView` or `QTreeWidget` that reports each action of the user once, after it has taken effect, and nothing
/// that code does to it.
template <class View>
class CRowView : public View {
public:
    /// Gets an `EThemeEventCode` and the row, which is invalid when the action left none selected.
    using Report = std::function<void(int code, const QModelIndex& row)>;

    explicit CRowView(Report report) : m_report(std::move(report)) {
        this->setUniformRowHeights(true);
        this->setHeaderHidden(true);
        this->setAllColumnsShowFocus(true);
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
        UseThemeRows(*this);
    }

    /// Whether a click beside the rows clears the selection and is reported; otherwise it does nothing.
    void SetClearsBesideRows(bool clears) { m_clearsBesideRows = clears; }

    QModelIndex GetSelectedRow() const { return this->selectionModel()->selectedRows().value(0); }

    /// Makes it the only selected row, or none when it is invalid.
    void SelectRow(const QModelIndex& row) {
        if (row.isValid()) {
            this->selectionModel()->setCurrentIndex(row,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            this->scrollTo(row);
        } else {
            this->selectionModel()->clear();
        }
    }

protected:
    /// Only tabbing in marks the first row: in a window that has just opened, the mark would pass for a selection.
    void focusInEvent(QFocusEvent* event) override {
        const bool isTabbed = this->window()->testAttribute(Qt::WA_KeyboardFocusChange);
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): the item view's own handler would mark the first row
        isTabbed ? View::focusInEvent(event) : QAbstractScrollArea::focusInEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        const bool isBesideRows = !this->indexAt(event->pos()).isValid();
        m_isClick = isBesideRows ? m_clearsBesideRows : !IsOnBranch(event->pos());
        if (!isBesideRows) {
            View::mousePressEvent(event);
        } else if (m_clearsBesideRows) {
            SelectRow({});
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_isClick || event->buttons() == Qt::NoButton) {
            View::mouseMoveEvent(event);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        View::mouseReleaseEvent(event);
        if (std::exchange(m_isClick, false)) {
            ReportCurrentRow(kEventClick);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QModelIndex row = this->indexAt(event->pos());
        const bool isOnRow = row.isValid() && !IsOnBranch(event->pos());
        // The rows may have changed under the pointer since the first click.
        if (!isOnRow || event->button() != Qt::LeftButton || !this->selectionModel()->isSelected(row)) {
            mousePressEvent(event);
            return;
        }
        View::mouseDoubleClickEvent(event);
        m_isClick = false;
        m_report(kEventDoubleClick, row);
    }

    void keyPressEvent(QKeyEvent* event) override {
        m_hasChanged = false;
        View::keyPressEvent(event);
        if (m_hasChanged) {
            ReportCurrentRow(kEventClick);
        }
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        m_hasChanged = true;
        View::selectionChanged(selected, deselected);
    }

    void dataChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) override {
        m_hasChanged = true;
        View::dataChanged(first, last, roles);
    }

private:
    /// Whether the point is on a row's arrow, which opens the row without selecting it.
    bool IsOnBranch(QPoint point) const {
        const QModelIndex row = this->indexAt(point);
        const int left = this->visualRect(row).left();
        return point.x() < left && point.x() >= left - this->indentation() && this->model()->hasChildren(row);
    }

    void ReportCurrentRow(int code) {
        const QModelIndex current = this->currentIndex();
        m_report(code, this->selectionModel()->isSelected(current) ? current : GetSelectedRow());
    }

    Report m_report;
    bool m_clearsBesideRows = false;
    bool m_isClick = false;
    bool m_hasChanged = false;
};
