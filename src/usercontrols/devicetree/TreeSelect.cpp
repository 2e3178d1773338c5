#include <map>
#include <unordered_set>

#include <QScrollBar>

#include "DKuPublicView/IUserTreeSelect.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/RowView.h"
#include "registry/DVRObject.h"
#include "usercontrols/devicetree/DeviceTreeModel.h"

namespace {

/// The inner element, which raises the events.
class CDeviceTreeElement final : public CDVRObject<CDeviceTreeElement, CThemeControlBase> {
public:
    CRowView<QTreeView>& View() const { return *m_view; }

private:
    CRowView<QTreeView>* m_view = CElementPeer::Attach(
        *this, new CRowView<QTreeView>([this](int code, const QModelIndex&) { FireMouseEvent(code); }));
};

class CUserTreeSelect final : public CDVRObject<CUserTreeSelect, CThemeControlContentBase>,
                              public virtual IUserTreeSelect {
public:
    CUserTreeSelect() {
        CElementPeer::Attach(*this, new QWidget)->setFocusProxy(&m_view);
        m_tree->SetName("Tree");
        SetContent(m_tree.Get());
        m_view.setModel(&m_model);
        // A tick shows on the rows above and below its own.
        QObject::connect(&m_model, &QAbstractItemModel::dataChanged, m_view.viewport(), qOverload<>(&QWidget::update));
    }

    void SetDataSource(CKuDataInfo* store) override {
        m_store = store;
        Refresh();
    }

    void SetDisplayOptions(int singleSelect, int openGroups, int showCounts, int deepestKind) override {
        m_options = {singleSelect == 0, openGroups != 0, showCounts != 0, static_cast<EKuNodeKind>(deepestKind)};
        m_model.Read(nullptr, m_options);
        Refresh();
    }

    EKuNodeKind GetSelectedNode(CString& key) override {
        const SDeviceNode& node = m_model.NodeAt(m_view.GetSelectedRow());
        key = node.key;
        return node.kind;
    }

    bool SelectNode(EKuNodeKind kind, const CString& key) override {
        const SDeviceNode* node = m_model.Nodes().Find(kind, key);
        if (!node) {
            return false;
        }
        for (const SDeviceNode* above = node->parent; above->parent; above = above->parent) {
            m_view.expand(m_model.IndexOf(*above));
        }
        m_view.SelectRow(m_model.IndexOf(*node));
        return true;
    }

    void GetCheckedDevices(CStringArray& keys) override {
        keys.clear();
        CDeviceNodes::Walk(Root(), [&keys](const SDeviceNode& node) {
            if (node.kind == kNodeDevice && node.checkedDevices > 0) {
                keys.push_back(node.key);
            }
        });
    }

    int SetCheckedDevices(const CStringArray& keys) override {
        const std::unordered_set<CString> wanted(keys.begin(), keys.end());
        CDeviceNodes::Walk(Root(), [&wanted](SDeviceNode& node) {
            if (node.kind == kNodeDevice) {
                CDeviceNodes::SetChecked(node, wanted.contains(node.key));
            }
        });
        m_view.viewport()->update();
        return Root().checkedDevices;
    }

    void Refresh() override {
        const Toggled toggled = FindToggledRows();
        const int scrolled = m_view.verticalScrollBar()->value();
        CStringArray checked;
        GetCheckedDevices(checked);
        CString selectedKey;
        const EKuNodeKind selectedKind = GetSelectedNode(selectedKey);

        m_model.Read(m_store, m_options);

        OpenRows(toggled);
        if (!checked.empty()) {
            SetCheckedDevices(checked);
        }
        if (const SDeviceNode* node = m_model.Nodes().Find(selectedKind, selectedKey)) {
            // Without this a closed row above the selected one would open.
            m_view.setAutoScroll(false);
            m_view.setCurrentIndex(m_model.IndexOf(*node));
            m_view.setAutoScroll(true);
        }
        if (scrolled > 0) {
            m_view.doItemsLayout();
            m_view.verticalScrollBar()->setValue(scrolled);
        }
    }

private:
    /// The keys, by kind, of the rows that are not opened or closed as they were at first.
    using Toggled = std::map<EKuNodeKind, std::unordered_set<CString>>;

    int OnReadContent(IDVRStream* node) override {
        m_view.setAccessibleName(WidgetOf(this)->accessibleName());
        return CThemeElementBase::OnReadContent(node);  // NOLINT(bugprone-parent-virtual-call): no content
    }

    SDeviceNode& Root() const { return m_model.Nodes().Root(); }
    bool StartsOpened(const SDeviceNode& node) const { return node.kind == kNodeGroup && m_options.opensGroups; }

    Toggled FindToggledRows() const {
        Toggled toggled;
        CDeviceNodes::Walk(Root(), [&](const SDeviceNode& node) {
            if (m_view.isExpanded(m_model.IndexOf(node)) != StartsOpened(node)) {
                toggled[node.kind].insert(node.key);
            }
        });
        return toggled;
    }

    void OpenRows(Toggled toggled) {
        CDeviceNodes::Walk(Root(), [&](const SDeviceNode& node) {
            if (StartsOpened(node) != toggled[node.kind].contains(node.key)) {
                m_view.expand(m_model.IndexOf(node));
            }
        });
    }

    CRef<CDeviceTreeElement> m_tree = CRef<CDeviceTreeElement>::Adopt(new CDeviceTreeElement);
    CRowView<QTreeView>& m_view = m_tree->View();
    CDeviceTreeModel& m_model = *new CDeviceTreeModel(&m_view);
    CKuDataInfo* m_store = nullptr;
    SDeviceTreeOptions m_options;
};

IDVRClassObjectImp<CUserTreeSelect> g_treeSelect("UserTreeSelect");

}  // namespace
