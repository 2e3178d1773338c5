#include "usercontrols/devicetree/DeviceTreeModel.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/Vocabulary.h"
#include "pavlune/qt/Convert.h"

namespace {

QIcon ThemeIcon(const char* file) {
    return QIcon(ToQt(CThemeManager::GetThemeManger()->GetThemeFile(file)));
}

}  // namespace

CDeviceTreeModel::CDeviceTreeModel(QObject* parent)
    : QAbstractItemModel(parent),
      m_nodes(std::make_unique<CDeviceNodes>(nullptr, kNodeNone)),
      m_icons{ThemeIcon("ico/TreeGroup.png"), ThemeIcon("ico/TreeVehicle.png"), ThemeIcon("ico/TreeDevice.png"),
              ThemeIcon("ico/TreeChannel.png")} {}

void CDeviceTreeModel::Read(CKuDataInfo* store, const SDeviceTreeOptions& options) {
    beginResetModel();
    m_options = options;
    // The old nodes go first, so that those of a large fleet are not held twice.
    m_nodes.reset();
    m_nodes = std::make_unique<CDeviceNodes>(store, options.deepestKind);
    endResetModel();
}

SDeviceNode& CDeviceTreeModel::NodeAt(const QModelIndex& index) const {
    return index.isValid() ? *static_cast<SDeviceNode*>(index.internalPointer()) : m_nodes->Root();
}

QModelIndex CDeviceTreeModel::IndexOf(const SDeviceNode& node) const {
    return node.parent ? createIndex(node.row, 0, &node) : QModelIndex();
}

QModelIndex CDeviceTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const std::pmr::vector<SDeviceNode*>& children = m_nodes->ChildrenOf(NodeAt(parent));
    return column == 0 && row >= 0 && row < std::ssize(children) ? IndexOf(*children[row]) : QModelIndex();
}

QModelIndex CDeviceTreeModel::parent(const QModelIndex& child) const {
    return child.isValid() ? IndexOf(*NodeAt(child).parent) : QModelIndex();
}

int CDeviceTreeModel::rowCount(const QModelIndex& parent) const {
    const SDeviceNode& node = NodeAt(parent);
    return static_cast<int>(node.children.size()) + node.unreadChannels;
}

int CDeviceTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool CDeviceTreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

Qt::ItemFlags CDeviceTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (HasTick(NodeAt(index)) ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
}

CString CDeviceTreeModel::TextOf(const SDeviceNode& node) const {
    if (node.kind != kNodeGroup) {
        return node.name;
    }
    const CString name = node.name == kGroupAutoKey ? GetThemeText("DeviceTree_AutomaticGroup") : node.name;
    return m_options.showsCounts ? FormatText("%s (%d)", name, node.vehicles) : name;
}

QVariant CDeviceTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const SDeviceNode& node = NodeAt(index);
    if (role == Qt::DisplayRole) {
        return ToQt(TextOf(node));
    }
    if (role == Qt::DecorationRole) {
        return m_icons[node.kind];
    }
    if (role == Qt::CheckStateRole && HasTick(node)) {
        return node.checkedDevices == 0              ? Qt::Unchecked
               : node.checkedDevices == node.devices ? Qt::Checked
                                                     : Qt::PartiallyChecked;
    }
    return {};
}

bool CDeviceTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole) {
        return false;
    }
    CDeviceNodes::SetChecked(NodeAt(index), value.toInt() == Qt::Checked);
    const auto announce = [this](const QModelIndex& first, const QModelIndex& last) {
        emit dataChanged(first, last, {Qt::CheckStateRole});
    };
    // The view repaints every row for a change of several, so the rows further down need no notice of their own.
    if (const std::pmr::vector<SDeviceNode*>& children = NodeAt(index).children; !children.empty()) {
        announce(IndexOf(*children.front()), IndexOf(*children.back()));
    }
    for (QModelIndex row = index; row.isValid(); row = row.parent()) {
        announce(row, row);
    }
    return true;
}
