#pragma once

#include <functional>

#include <QWidget>

#include "kumain/frame/Feature.h"
#include "properties/IThemeEvent.h"

class CPanelHost;
class IUserTreeSelect;
class QAbstractItemView;
class QLabel;
class QPushButton;

/// The fleet tree under its heading. A right click on the tree selects the row under the pointer, or none beside the
/// rows, and opens a menu of the pane's actions.
class CFleetPane final : public QWidget, private IThemeEventHander {
public:
    /// `onSelected` is called whenever a row is selected, also the one that was selected already.
    explicit CFleetPane(std::function<void()> onSelected);
    ~CFleetPane() override;

    SFleetNode GetSelectedNode() const;
    void SelectNode(const SFleetNode& node);
    /// Shows the store as it is now, after these notices; with none, the tree reads the store again.
    void Follow(const StoreChanges& changes);
    /// See `CMainWindow::ListDevices`.
    CStringArray ListDevices(const SFleetNode& node, int count) const;
    /// While the store's file could not be read, the pane says why and offers to try again, which calls this.
    void SetTryAgain(std::function<void()> tryAgain);

private:
    int OnEvent(IThemeEvent* event) override;
    void ShowCount();
    /// At a point of the tree's viewport.
    void ShowMenu(QPoint position);

    std::function<void()> m_onSelected;
    CPanelHost* m_panel;
    IUserTreeSelect* m_tree;
    QAbstractItemView* m_rows = nullptr;
    QLabel* m_count;
    QLabel* m_emptyHint;
    QLabel* m_unreadHint;
    QPushButton* m_tryAgain;
};
