#include "usercontrols/devicetree/DeviceTreeModel.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/Vocabulary.h"
#include "pavlune/qt/Convert.h"

namespace {

/// About what a view shows at once, and what a row of the top level adds to it when it has been opened.
constexpr int kRowsPerShowing = 256;
/// Of the event loop's time, what making nodes may take at once, well within a frame.
constexpr auto kMakingSlice = std::chrono::milliseconds(4);
/// Time enough for a window to show its first rows before the rest of the nodes are made.
constexpr auto kMakingDelay = std::chrono::milliseconds(250);

QIcon ThemeIcon(const char* file) {
    return QIcon(ToQt(CThemeManager::GetThemeManger()->GetThemeFile(file)));
}

/// A device gives the view all its channels with its own row.
int ShownCount(const SDeviceNode& node) {
    return node.kind == kNodeDevice ? CDeviceNodes::CountChildren(node) : node.shown;
}

}  // namespace

CDeviceTreeModel::CDeviceTreeModel(QObject* parent)
    : QAbstractItemModel(parent),
      m_nodes(std::make_unique<CDeviceNodes>(nullptr, kNodeNone, false, CString())),
      m_icons{ThemeIcon("ico/TreeGroup.png"), ThemeIcon("ico/TreeVehicle.png"), ThemeIcon("ico/TreeDevice.png"),
              ThemeIcon("ico/TreeChannel.png")} {
    m_making.setSingleShot(true);
    connect(&m_making, &QTimer::timeout, this, &CDeviceTreeModel::MakeSomeNodes);
}

void CDeviceTreeModel::Read(CKuDataInfo* store, const SDeviceTreeOptions& options) {
    beginResetModel();
    m_options = options;
    // The old nodes go first, so that those of a large fleet are not held twice.
    m_nodes.reset();
    m_nodes = std::make_unique<CDeviceNodes>(store, options.deepestKind, options.opensGroups,
                                             GetThemeText("DeviceTree_AutomaticGroup"), options.showsCounts);
    endResetModel();
    if (m_nodes->IsPartlyMade()) {
        m_making.start(kMakingDelay);
    }
}

void CDeviceTreeModel::MakeSomeNodes() {
    if (m_nodes->MakeSome(kMakingSlice, *this)) {
        m_making.start(0);
    }
}

void CDeviceTreeModel::PutOffMaking() {
    if (m_making.isActive()) {
        m_making.start(kMakingDelay);
    }
}

SDeviceNode& CDeviceTreeModel::NodeAt(const QModelIndex& index) const {
    return index.isValid() ? *static_cast<SDeviceNode*>(index.internalPointer()) : m_nodes->Root();
}

QModelIndex CDeviceTreeModel::IndexOf(const SDeviceNode& node) const {
    return node.parent ? createIndex(node.row, 0, &node) : QModelIndex();
}

bool CDeviceTreeModel::ShowTopRows() {
    SDeviceNode& root = m_nodes->Root();
    int count = root.shown;
    for (int rows = 0; count < std::ssize(root.children) && rows < kRowsPerShowing; ++count) {
        const SDeviceNode& row = *root.children[count];
        rows += 1 + (row.isOpen ? CDeviceNodes::CountChildren(row) : 0);
    }
    const bool isMore = count > root.shown;
    ShowRows(root, count);
    return isMore;
}

void CDeviceTreeModel::Reveal(SDeviceNode& node) {
    if (node.parent) {
        Reveal(*node.parent);
        ShowRows(*node.parent, node.parent->parent ? CDeviceNodes::CountChildren(*node.parent) : node.row + 1);
    }
}

void CDeviceTreeModel::ShowRows(SDeviceNode& node, int count) {
    if (node.kind == kNodeDevice) {
        return;
    }
    // A group holds fewer once its nodes are made when the store has taken records out of it meanwhile.
    count = std::min(count, static_cast<int>(m_nodes->ChildrenOf(node).size()));
    if (count > node.shown) {
        beginInsertRows(IndexOf(node), node.shown, count - 1);
        for (int row = std::exchange(node.shown, count); row < count; ++row) {
            ShowOpenRows(*node.children[row]);
        }
        endInsertRows();
    }
    m_nodes->TellRecounted(*this);
}

void CDeviceTreeModel::ShowOpenRows(SDeviceNode& node) {
    if (node.isOpen && node.kind != kNodeDevice) {
        const std::pmr::vector<SDeviceNode*>& children = m_nodes->ChildrenOf(node);
        node.shown = static_cast<int>(children.size());
        for (SDeviceNode* child : children) {
            ShowOpenRows(*child);
        }
    }
}

QModelIndex CDeviceTreeModel::index(int row, int column, const QModelIndex& parent) const {
    SDeviceNode& node = NodeAt(parent);
    if (column != 0 || row < 0 || row >= rowCount(parent)) {
        return {};
    }
    return IndexOf(*m_nodes->ChildrenOf(node)[row]);
}

QModelIndex CDeviceTreeModel::parent(const QModelIndex& child) const {
    return child.isValid() ? IndexOf(*NodeAt(child).parent) : QModelIndex();
}

int CDeviceTreeModel::rowCount(const QModelIndex& parent) const {
    return ShownCount(NodeAt(parent));
}

int CDeviceTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool CDeviceTreeModel::hasChildren(const QModelIndex& parent) const {
    return CDeviceNodes::CountChildren(NodeAt(parent)) > 0;
}

bool CDeviceTreeModel::canFetchMore(const QModelIndex& parent) const {
    const SDeviceNode& node = NodeAt(parent);
    return parent.isValid() && node.shown < CDeviceNodes::CountChildren(node) && node.kind != kNodeDevice;
}

void CDeviceTreeModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) {
        SDeviceNode& node = NodeAt(parent);
        ShowRows(node, CDeviceNodes::CountChildren(node));
    }
}

Qt::ItemFlags CDeviceTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (HasTick(NodeAt(index)) ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
}

QVariant CDeviceTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const SDeviceNode& node = NodeAt(index);
    if (role == Qt::DisplayRole) {
        return ToQt(m_nodes->CaptionOf(node));
    }
    if (role == Qt::DecorationRole) {
        return m_icons[node.kind];
    }
    if (role == Qt::CheckStateRole && HasTick(node)) {
        return TickOf(node);
    }
    return {};
}

Qt::CheckState CDeviceTreeModel::TickOf(const SDeviceNode& node) {
    return node.checkedDevices == 0              ? Qt::Unchecked
           : node.checkedDevices == node.devices ? Qt::Checked
                                                 : Qt::PartiallyChecked;
}

bool CDeviceTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole) {
        return false;
    }
    SetChecked(NodeAt(index), value.toInt() == Qt::Checked);
    return true;
}
