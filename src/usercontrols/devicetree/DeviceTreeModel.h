#pragma once

#include <array>
#include <memory>

#include <QAbstractItemModel>
#include <QIcon>
#include <QTimer>

#include "usercontrols/devicetree/DeviceNodes.h"

struct SDeviceTreeOptions {
    bool hasTicks = false;
    bool opensGroups = true;
    bool showsCounts = true;
    EKuNodeKind deepestKind = kNodeChannel;
};

/// Shows `CDeviceNodes` to a view. The view is given the rows of the top level a few at a time, as it scrolls to the
/// end (`ShowTopRows`), and the children of any other row all at once, when it opens the row (`fetchMore`); so what a
/// change and the view's layout cost depends on the rows that the view has been given, not on the fleet.
class CDeviceTreeModel final : public QAbstractItemModel, private CDeviceNodesWatcher {
public:
    explicit CDeviceTreeModel(QObject* parent);

    /// Replaces every node; none is ticked, and the view has no row until `ShowTopRows`.
    void Read(CKuDataInfo* store, const SDeviceTreeOptions& options);
    /// Follows a notice of the store, announcing the rows that it inserts, removes, moves or changes.
    void Follow(EKuDataType type, const CString& key) { m_nodes->Follow(type, key, *this); }
    CDeviceNodes& Nodes() const { return *m_nodes; }
    /// The root stands for the invalid index.
    SDeviceNode& NodeAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const SDeviceNode& node) const;

    /// Gives the view some more rows of the top level. False when it has all of them.
    bool ShowTopRows();
    bool HasMoreTopRows() const { return m_nodes->Root().shown < std::ssize(m_nodes->Root().children); }
    /// Gives the view the rows down to the node's, which it may not have had yet.
    void Reveal(SDeviceNode& node);
    /// While nodes are still being made, makes no more for a moment, so that what a key typed shows comes first.
    void PutOffMaking();
    /// Ticks or clears every device in or below the node, telling the view of each of its rows whose tick changes.
    void SetChecked(SDeviceNode& node, bool checked);
    /// Ticks these devices and clears every other, telling the view alike.
    void CheckOnly(const std::vector<SDeviceNode*>& devices);

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    /// What the view has been told of a change in progress.
    struct SAnnounced {
        bool isOut = false;  ///< the node's old row
        bool isIn = false;   ///< its new row
        SDeviceNode* from = nullptr;
        SDeviceNode* node = nullptr;
    };

    void BeginInsert(SDeviceNode& parent, int row) override;
    void EndInsert(SDeviceNode& child) override;
    void BeginRemove(SDeviceNode& child) override;
    void EndRemove(SDeviceNode& parent, int row) override;
    void BeginMove(SDeviceNode& child, SDeviceNode& parent, int row) override;
    void EndMove(SDeviceNode& child) override;
    void Changed(SDeviceNode& node) override;

    /// Whether the view has the node's row.
    bool IsKnown(const SDeviceNode& node) const;
    /// Whether a row put at `row` of a parent that the view has, counted without `leaving`, is one that the view has.
    bool IsKnownPlace(const SDeviceNode& parent, int row, const SDeviceNode* leaving) const;
    /// The view has forgotten the rows below the node, or never had them.
    static void ForgetShown(SDeviceNode& node);
    void ShowRows(SDeviceNode& node, int count);
    /// A row that comes into the view with the rows below it that are open, so that the view need not ask for them.
    void ShowOpenRows(SDeviceNode& node);
    /// Makes some more nodes, and asks to be called again while some are left.
    void MakeSomeNodes();
    bool HasTick(const SDeviceNode& node) const { return m_options.hasTicks && node.devices > 0; }
    static Qt::CheckState TickOf(const SDeviceNode& node);
    /// Makes the changes of ticks, then tells the view of those of its rows whose tick is not what it was.
    void ChangeTicks(const std::function<void(const CDeviceNodes::TickWatcher&)>& change);

    SDeviceTreeOptions m_options;
    std::unique_ptr<CDeviceNodes> m_nodes;
    SAnnounced m_announced;
    QTimer m_making;
    /// By kind of node.
    std::array<QIcon, kNodeChannel + 1> m_icons;
};
