#pragma once

#include <functional>
#include <vector>

#include <QListView>

#include "classlib/CString.h"

class CCheckListModel final : public QAbstractListModel {
public:
    struct SRow {
        CString caption;
        bool isChecked;
    };

    using QAbstractListModel::QAbstractListModel;

    void Clear();
    void Append(const CString& caption, bool checked);
    /// Adds the rows at the end in one step, which a view takes in at once however many there are.
    void Append(std::vector<SRow> rows);
    bool IsChecked(int row) const { return m_rows[row].isChecked; }
    void SetChecked(int row, bool checked);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<SRow> m_rows;
};

/// Rows that behave as check buttons: a click anywhere on one, or the space bar, ticks or clears it.
class CCheckListView : public QListView {
public:
    /// `onToggled` is called after each tick that the user sets or clears.
    explicit CCheckListView(std::function<void()> onToggled);

    CCheckListModel& Rows() const { return *m_rows; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Toggle(int row);

    CCheckListModel* m_rows = new CCheckListModel(this);
    std::function<void()> m_onToggled;
    int m_pressedRow = -1;
};
