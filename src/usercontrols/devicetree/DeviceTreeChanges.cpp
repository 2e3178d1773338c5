// How the model tells the view of a change of the nodes: only of the rows that the view has.

#include <unordered_map>

#include "usercontrols/devicetree/DeviceTreeModel.h"

bool CDeviceTreeModel::IsKnown(const SDeviceNode& node) const {
    for (const SDeviceNode* at = &node; at != &m_nodes->Root(); at = at->parent) {
        const SDeviceNode* up = at->parent;
        if (!up || (up->kind != kNodeDevice && at->row >= up->shown)) {
            return false;
        }
    }
    return true;
}

bool CDeviceTreeModel::IsKnownPlace(const SDeviceNode& parent, int row, const SDeviceNode* leaving) const {
    if (!IsKnown(parent)) {
        return false;
    }
    if (parent.kind == kNodeDevice) {
        return true;
    }
    const bool isLeaving = leaving && leaving->parent == &parent;
    const int shown = parent.shown - (isLeaving && leaving->row < parent.shown);
    const int count = CDeviceNodes::CountChildren(parent) - isLeaving;
    // A parent whose children the view has all gets the new one too.
    return row < shown || shown == count;
}

void CDeviceTreeModel::ForgetShown(SDeviceNode& node) {
    for (int row = 0; row < node.shown; ++row) {
        ForgetShown(*node.children[row]);
    }
    node.shown = 0;
}

void CDeviceTreeModel::BeginInsert(SDeviceNode& parent, int row) {
    m_announced = {false, IsKnownPlace(parent, row, nullptr), nullptr, nullptr};
    if (m_announced.isIn) {
        beginInsertRows(IndexOf(parent), row, row);
    }
}

void CDeviceTreeModel::EndInsert(SDeviceNode& child) {
    ForgetShown(child);
    if (m_announced.isIn) {
        ShowOpenRows(child);
        child.parent->shown += child.parent->kind != kNodeDevice;
        endInsertRows();
    }
}

void CDeviceTreeModel::BeginRemove(SDeviceNode& child) {
    m_announced = {IsKnown(child), false, child.parent, &child};
    if (m_announced.isOut) {
        beginRemoveRows(IndexOf(*child.parent), child.row, child.row);
    }
}

void CDeviceTreeModel::EndRemove(SDeviceNode& parent, int /*row*/) {
    ForgetShown(*m_announced.node);
    if (m_announced.isOut) {
        parent.shown -= parent.kind != kNodeDevice;
        endRemoveRows();
    }
}

void CDeviceTreeModel::BeginMove(SDeviceNode& child, SDeviceNode& parent, int row) {
    m_announced = {IsKnown(child), IsKnownPlace(parent, row, &child), child.parent, &child};
    const QModelIndex from = IndexOf(*child.parent);
    if (m_announced.isOut && m_announced.isIn) {
        // Qt counts the place before the move.
        const int before = child.parent == &parent && row >= child.row ? row + 1 : row;
        beginMoveRows(from, child.row, child.row, IndexOf(parent), before);
    } else if (m_announced.isOut) {
        beginRemoveRows(from, child.row, child.row);
    } else if (m_announced.isIn) {
        beginInsertRows(IndexOf(parent), row, row);
    }
}

void CDeviceTreeModel::EndMove(SDeviceNode& child) {
    SDeviceNode& from = *m_announced.from;
    if (m_announced.isOut) {
        from.shown -= from.kind != kNodeDevice;
    }
    if (m_announced.isIn) {
        child.parent->shown += child.parent->kind != kNodeDevice;
    }
    if (m_announced.isOut && m_announced.isIn) {
        endMoveRows();
    } else if (m_announced.isOut) {
        ForgetShown(child);
        endRemoveRows();
    } else if (m_announced.isIn) {
        ForgetShown(child);
        ShowOpenRows(child);
        endInsertRows();
    }
}

void CDeviceTreeModel::Changed(SDeviceNode& node) {
    if (IsKnown(node)) {
        const QModelIndex row = IndexOf(node);
        emit dataChanged(row, row);
    }
}

void CDeviceTreeModel::SetChecked(SDeviceNode& node, bool checked) {
    ChangeTicks([&](const CDeviceNodes::TickWatcher& watcher) { CDeviceNodes::SetChecked(node, checked, watcher); });
}

void CDeviceTreeModel::CheckOnly(const std::vector<SDeviceNode*>& devices) {
    ChangeTicks([&](const CDeviceNodes::TickWatcher& watcher) {
        CDeviceNodes::SetChecked(m_nodes->Root(), false, watcher);
        for (SDeviceNode* device : devices) {
            CDeviceNodes::SetChecked(*device, true, watcher);
        }
    });
}

void CDeviceTreeModel::ChangeTicks(const std::function<void(const CDeviceNodes::TickWatcher&)>& change) {
    std::unordered_map<SDeviceNode*, Qt::CheckState> before;
    change([&](SDeviceNode& node) {
        if (node.parent && HasTick(node) && !before.contains(&node) && IsKnown(node)) {
            before.emplace(&node, TickOf(node));
        }
    });
    // By parent and row, so that neighbouring rows are told of at once.
    std::vector<std::pair<SDeviceNode*, int>> rows;
    for (const auto& [node, tick] : before) {
        if (TickOf(*node) != tick) {
            rows.emplace_back(node->parent, node->row);
        }
    }
    std::ranges::sort(rows);
    for (auto first = rows.begin(); first != rows.end();) {
        auto last = first;
        while (last + 1 != rows.end() && last[1].first == first->first && last[1].second == last->second + 1) {
            ++last;
        }
        const SDeviceNode& parent = *first->first;
        emit dataChanged(IndexOf(*parent.children[first->second]), IndexOf(*parent.children[last->second]),
                         {Qt::CheckStateRole});
        first = last + 1;
    }
}
