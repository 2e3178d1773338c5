/*
 * Offers the device tree as a control: an outer element holds an inner one with the view, and the
 * nodes belong to the view's model. Callers name nodes by kind and key, which are looked up anew
 * on each call. Reading the store again replaces every node, so Refresh carries open rows, ticks,
 * selection and scroll position across by key. Whoever changes the nodes then calls OpenNewRows,
 * so that rows marked open are expanded before the selection or scroll position is set.
 */
#include <map>

#include <QScrollBar>

#include "DKuPublicView/IUserTreeSelect.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"
#include "usercontrols/devicetree/DeviceTreeView.h"

namespace {

/// The inner element, which raises the events.
class CDeviceTreeElement final : public CDVRObject<CDeviceTreeElement, CThemeControlBase> {
public:
    CDeviceTreeView& View() const { return *m_view; }

private:
    CDeviceTreeView* m_view = CElementPeer::Attach(
        *this, new CDeviceTreeView([this](int code, const QModelIndex&) { FireMouseEvent(code); }));
};

class CUserTreeSelect final : public CDVRObject<CUserTreeSelect, CThemeControlContentBase>,
                              public virtual IUserTreeSelect {
public:
    CUserTreeSelect() {
        // The outer widget passes its focus on to the view, so keys work whichever of the two is
        // given the focus.
        CElementPeer::Attach(*this, new QWidget)->setFocusProxy(&m_view);
        m_tree->SetName("Tree");
        SetContent(m_tree.Get());
        m_view.SetModel(m_model);
    }

    void SetDataSource(CKuDataInfo* store) override {
        // Only the pointer is kept, and each Refresh hands it to the model again, so the store has
        // to live as long as this control uses it.
        m_store = store;
        Refresh();
    }

    void SetDisplayOptions(int singleSelect, int openGroups, int showCounts, int deepestKind) override {
        m_options = {singleSelect == 0, openGroups != 0, showCounts != 0, static_cast<EKuNodeKind>(deepestKind)};
        // StartsOpened judges by the new options. Had Refresh compared the old nodes with them, a
        // change from open to closed groups would make each group still open look toggled by hand.
        // Replacing the nodes first avoids this, at the cost of the ticks and the selection, which
        // are not carried over here.
        m_model.Read(nullptr, m_options);
        Refresh();
    }

    void Follow(EKuDataType type, const CString& key) override {
        // The view would select a neighbour of a row that goes. Clearing that afterwards would have the view lay out
        // all its rows again, so the row is let go of before.
        if (const QModelIndex selected = m_view.GetSelectedRow();
            selected.isValid() && m_model.Nodes().TakesAway(type, key, m_model.NodeAt(selected))) {
            m_view.SelectRow({});
        }
        CString selectedKey;
        // Read after the row may have been let go of, in which case it gives the root's kind and
        // the check below has nothing to clear.
        const EKuNodeKind selectedKind = GetSelectedNode(selectedKey);
        m_model.Follow(type, key);
        m_view.OpenNewRows();
        if (selectedKind != kNodeNone && !m_model.Nodes().Find(selectedKind, selectedKey)) {
            m_view.SelectRow({});
        }
    }

    EKuNodeKind GetSelectedNode(CString& key) override {
        // With nothing selected the index is invalid and stands for the root, so the caller gets
        // the root's kind and key.
        const SDeviceNode& node = m_model.NodeAt(m_view.GetSelectedRow());
        key = node.key;
        return node.kind;
    }

    bool SelectNode(EKuNodeKind kind, const CString& key) override {
        SDeviceNode* node = m_model.Nodes().Find(kind, key);
        if (!node) {
            return false;
        }
        Reveal(*node);
        m_view.SelectRow(m_model.IndexOf(*node));
        return true;
    }

    void GetCheckedDevices(CStringArray& keys) override {
        keys.clear();
        ListChecked(Root(), keys);
    }

    void ListDevices(EKuNodeKind kind, const CString& key, int count, CStringArray& keys) override {
        keys.clear();
        // No kind means the whole tree, and a channel stands for the device above it. A key that
        // is not found leaves the list empty.
        SDeviceNode* node = kind == kNodeNone ? &Root() : m_model.Nodes().Find(kind, key);
        if (node && node->kind == kNodeChannel) {
            node = node->parent;
        }
        if (node) {
            ListDevicesBelow(*node, count, keys);
        }
    }

    int SetCheckedDevices(const CStringArray& keys) override {
        std::vector<SDeviceNode*> devices;
        for (const CString& key : keys) {
            if (SDeviceNode* node = m_model.Nodes().Find(kNodeDevice, key)) {
                devices.push_back(node);
            }
        }
        m_model.CheckOnly(devices);
        // Keys without a node were skipped, so this can be less than the number of keys given.
        return Root().checkedDevices;
    }

    void Refresh() override {
        // Everything is noted as keys and numbers before Read, because no pointer to a node or
        // index of a row outlasts it.
        const Toggled toggled = FindToggledRows();
        const int scrolled = m_view.verticalScrollBar()->value();
        const int shownTopRows = Root().shown;
        CStringArray checked;
        GetCheckedDevices(checked);
        CString selectedKey;
        const EKuNodeKind selectedKind = GetSelectedNode(selectedKey);

        m_model.Read(m_store, m_options);

        // The marks are set while the view has no rows, so that the rows come in already open and
        // are noted as such.
        OpenRows(toggled);
        if (!checked.empty()) {
            SetCheckedDevices(checked);
        }
        m_model.ShowTopRows();
        // Asks for batches until the view has at least as many top rows as before, or there are no
        // more; otherwise the old scroll position could lie beyond the end.
        while (Root().shown < shownTopRows && m_model.ShowTopRows()) {
        }
        m_view.OpenNewRows();
        if (SDeviceNode* node = m_model.Nodes().Find(selectedKind, selectedKey)) {
            // The model's own Reveal, not the one below, which would open the rows above and undo
            // the user's closing of them.
            m_model.Reveal(*node);
            m_view.OpenNewRows();
            // Without this a closed row above the selected one would open.
            m_view.setAutoScroll(false);
            m_view.setCurrentIndex(m_model.IndexOf(*node));
            m_view.setAutoScroll(true);
        }
        if (scrolled > 0) {
            // The scroll bar cuts a value down to its range, so the rows have to be laid out
            // before the old position is set.
            m_view.doItemsLayout();
            m_view.verticalScrollBar()->setValue(scrolled);
        }
    }

private:
    /// The keys, by kind, of the rows that are not opened or closed as they were at first.
    using Toggled = std::map<EKuNodeKind, CStringArray>;

    int OnReadContent(IDVRStream* node) override {
        // The view takes the focus for the outer widget, so it needs that widget's accessible name
        // too.
        m_view.setAccessibleName(WidgetOf(this)->accessibleName());
        return CThemeElementBase::OnReadContent(node);  // NOLINT(bugprone-parent-virtual-call): no content
    }

    SDeviceNode& Root() const { return m_model.Nodes().Root(); }
    bool StartsOpened(const SDeviceNode& node) const { return node.kind == kNodeGroup && m_options.opensGroups; }

    Toggled FindToggledRows() const {
        Toggled toggled;
        CDeviceNodes::Walk(Root(), [&](const SDeviceNode& node) {
            // With groups that start open, a group closed by hand is noted, as is a device opened
            // by hand; a group still open is not. The root has no row and is left out.
            if (node.parent && node.isOpen != StartsOpened(node)) {
                toggled[node.kind].push_back(node.key);
            }
        });
        return toggled;
    }

    void OpenRows(const Toggled& toggled) {
        for (const auto& [kind, keys] : toggled) {
            for (const CString& key : keys) {
                if (SDeviceNode* node = m_model.Nodes().Find(kind, key)) {
                    // A noted row differed from its first state, so the opposite of that state
                    // restores it: a group that starts open is closed again. Keys that have gone
                    // from the store are passed over.
                    node->isOpen = !StartsOpened(*node);
                }
            }
        }
    }

    /// Opens the rows above the node and gives the view the rows down to it.
    void Reveal(SDeviceNode& node) {
        // Marked before the model gives out rows, so that those which come in now are opened as
        // new ones. The second loop expands the rows that the view already had, for which no
        // insert notice comes. Both stop short of the root.
        for (SDeviceNode* above = node.parent; above && above->parent; above = above->parent) {
            above->isOpen = true;
        }
        m_model.Reveal(node);
        m_view.OpenNewRows();
        for (SDeviceNode* above = node.parent; above && above->parent; above = above->parent) {
            m_view.expand(m_model.IndexOf(*above));
        }
    }

    /// Stops when it has enough.
    void ListDevicesBelow(SDeviceNode& node, int count, CStringArray& keys) {
        if (node.kind == kNodeDevice) {
            keys.push_back(node.key);
            return;
        }
        const std::pmr::vector<SDeviceNode*>& children = m_model.Nodes().ChildrenOf(node);
        // The count is compared before each child on every level, so a full list ends the whole
        // descent. Branches without devices are not entered.
        for (auto child = children.begin(); child != children.end() && std::ssize(keys) < count; ++child) {
            if ((*child)->devices > 0) {
                ListDevicesBelow(**child, count, keys);
            }
        }
    }

    /// Leaves out what has no tick.
    void ListChecked(SDeviceNode& node, CStringArray& keys) {
        // A branch without ticks is cut off at its top, so the cost follows the ticked branches
        // and not the size of the tree.
        if (node.checkedDevices == 0) {
            return;
        }
        if (node.kind == kNodeDevice) {
            keys.push_back(node.key);
            return;
        }
        for (SDeviceNode* child : m_model.Nodes().ChildrenOf(node)) {
            ListChecked(*child, keys);
        }
    }

    // These three are initialized in the order of their declaration and each needs the one before
    // it, so they must not be reordered. Nothing here deletes the model, which is given the view
    // as its parent.
    CRef<CDeviceTreeElement> m_tree = CRef<CDeviceTreeElement>::Adopt(new CDeviceTreeElement);
    CDeviceTreeView& m_view = m_tree->View();
    CDeviceTreeModel& m_model = *new CDeviceTreeModel(&m_view);
    CKuDataInfo* m_store = nullptr;
    SDeviceTreeOptions m_options;
};

IDVRClassObjectImp<CUserTreeSelect> g_treeSelect("UserTreeSelect");

}  // namespace
