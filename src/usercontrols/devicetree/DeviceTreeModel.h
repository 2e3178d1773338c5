#pragma once

#include <array>
#include <memory>

#include <QAbstractItemModel>
#include <QIcon>

#include "usercontrols/devicetree/DeviceNodes.h"

struct SDeviceTreeOptions {
    bool hasTicks = false;
    bool opensGroups = true;
    bool showsCounts = true;
    EKuNodeKind deepestKind = kNodeChannel;
};

/// Shows `CDeviceNodes` to a view.
class CDeviceTreeModel final : public QAbstractItemModel {
public:
    explicit CDeviceTreeModel(QObject* parent);

    /// Replaces every node; none is ticked afterwards.
    void Read(CKuDataInfo* store, const SDeviceTreeOptions& options);
    CDeviceNodes& Nodes() const { return *m_nodes; }
    /// The root stands for the invalid index.
    SDeviceNode& NodeAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const SDeviceNode& node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    bool HasTick(const SDeviceNode& node) const { return m_options.hasTicks && node.devices > 0; }
    CString TextOf(const SDeviceNode& node) const;

    SDeviceTreeOptions m_options;
    std::unique_ptr<CDeviceNodes> m_nodes;
    /// By kind of node.
    std::array<QIcon, kNodeChannel + 1> m_icons;
};
