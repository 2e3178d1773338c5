/*
 * Implements a tree control whose item pointers are the handles that callers hold. Each item
 * enters a shared set when it is made and leaves it when it is destroyed, so the control can test
 * a handle before using it, even if the item is long gone. New rows, deletions, selection, sorting
 * and colours all go through that test. The shared record also holds the sort interface, which the
 * items ask when Qt compares them.
 */
#include <map>
#include <unordered_set>

#include <QTreeWidget>

#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeDataControls.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/RowView.h"
#include "registry/DVRObject.h"

/// What the rows of one tree share.
struct STreeRows {
    // Looking up a pointer here does not read what it points to, which is why a handle to a
    // deleted item can be tested.
    std::unordered_set<HTREEITEM> living;
    // Borrowed, and null until one is set. SortChildren checks it, because the comparison itself
    // does not.
    IThemeSortInterface* order = nullptr;
};

struct STreeItem final : QTreeWidgetItem {
    explicit STreeItem(STreeRows& shared) : rows(shared) { rows.living.insert(this); }
    ~STreeItem() override { rows.living.erase(this); }

    bool operator<(const QTreeWidgetItem& other) const override {
        // This item comes first if Compare, given the other item and then this one, returns more
        // than zero. A Compare that is positive when its first argument belongs later therefore
        // yields its own ascending order.
        return rows.order->Compare(static_cast<const STreeItem&>(other).handle, handle) > 0;
    }

    STreeRows& rows;
    // Inside the const comparison "this" points to a const item; the stored pointer does not, so
    // it can be passed to Compare.
    HTREEITEM handle = this;
};

namespace {

class CThemeTreeView final : public CDVRObject<CThemeTreeView, CThemeControlBase>, public virtual IMFCTreeCtrl {
public:
    CThemeTreeView() { m_tree->setRootIsDecorated(false); }
    // Dying items erase themselves from m_rows, so they have to go while that member still exists.
    ~CThemeTreeView() override { m_tree->clear(); }

    void SetImageFiles(const CStringArray& files) override {
        m_images.clear();
        for (const CString& file : files) {
            // Rows refer to images by their position in this list. Rows already in the tree keep
            // the icon they were given.
            m_images.append(QIcon(ToQt(CThemeManager::GetThemeManger()->GetThemeFile(file))));
        }
    }

    HTREEITEM InsertItem(const CString& text, int image, int selectedImage, HTREEITEM parent,
                         HTREEITEM after) override {
        QTreeWidgetItem* holder = HolderOf(parent);
        if (!holder) {
            return nullptr;
        }
        auto* item = new STreeItem(m_rows);
        item->setText(0, ToQt(text));
        item->setIcon(0, IconOf(image, selectedImage));
        // A null or deleted "after", or one under another parent, gives -1, and the new row goes
        // last. After the child at position 2 it goes to position 3.
        const int previous = m_rows.living.contains(after) ? holder->indexOfChild(after) : -1;
        holder->insertChild(previous < 0 ? holder->childCount() : previous + 1, item);
        if (parent) {
            // Expand arrows appear with the first nested row, so a flat tree is not indented.
            m_tree->setRootIsDecorated(true);
        }
        return item;
    }

    void DeleteItem(HTREEITEM item) override {
        if (m_rows.living.contains(item)) {
            // This also destroys the item's descendants, and each one leaves the living set
            // through its destructor.
            delete item;
        }
    }

    void DeleteAllItems() override {
        m_tree->clear();
        m_tree->setRootIsDecorated(false);
    }

    // With nothing selected, value(0) gives null. The cast holds because InsertItem adds no other
    // kind of item.
    HTREEITEM GetSelectedItem() override { return static_cast<HTREEITEM>(m_tree->selectedItems().value(0)); }

    void SelectItem(HTREEITEM item) override {
        // Null is let through and becomes an invalid index, while a handle to a deleted item is
        // ignored.
        if (!item || m_rows.living.contains(item)) {
            m_tree->SelectRow(m_tree->indexFromItem(item));
        }
    }

    void SetSortInterface(IThemeSortInterface* order) override { m_rows.order = order; }

    void SortChildren(HTREEITEM parent) override {
        if (QTreeWidgetItem* holder = HolderOf(parent); holder && m_rows.order) {
            holder->sortChildren(0, Qt::AscendingOrder);
        }
    }

    void SetItemColor(HTREEITEM item, COLORREF color) override {
        if (!m_rows.living.contains(item)) {
            return;
        }
        // Looking up a new colour adds an empty icon, so a null icon means that the swatch has
        // still to be drawn. Later rows of that colour reuse it.
        QIcon& swatch = m_swatches[color];
        if (swatch.isNull()) {
            swatch = MakeSwatch(ToQColor(color));
        }
        item->setIcon(0, swatch);
    }

private:
    // A null parent stands for the top level. The result is null only for a handle whose item no
    // longer exists, and callers then do nothing.
    QTreeWidgetItem* HolderOf(HTREEITEM parent) const {
        return !parent ? m_tree->invisibleRootItem() : m_rows.living.contains(parent) ? parent : nullptr;
    }

    QIcon IconOf(int image, int selectedImage) const {
        // An index outside the list, such as -1, gives an empty icon.
        QIcon icon = m_images.value(image);
        if (selectedImage != image) {
            const int side = m_tree->style()->pixelMetric(QStyle::PM_SmallIconSize);
            // Stored for the selected mode, so Qt switches pictures by itself when the row is
            // selected.
            icon.addPixmap(m_images.value(selectedImage).pixmap(side), QIcon::Selected);
        }
        return icon;
    }

    STreeRows m_rows;
    QList<QIcon> m_images;
    std::map<COLORREF, QIcon> m_swatches;
    CRowView<QTreeWidget>* m_tree = CElementPeer::Attach(
        *this, new CRowView<QTreeWidget>([this](int code, const QModelIndex&) { FireMouseEvent(code); }));
};

IDVRClassObjectImp<CThemeTreeView> g_treeView("TreeView");

}  // namespace
