/*
 * Provides a combo box that drops down either a plain list of items or one arbitrary element. The
 * element class reads the content, chooses between the two and gives access to the items by index;
 * the widget class handles size and pop-up. Items may come from a separate file, from child
 * elements or from later calls, and they all pass through AddString. The initial selection is
 * applied once the content has been read. Long lists are measured by the widget itself, and the
 * result is kept until something it depends on changes.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QtMath>

#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeDataControls.h"
#include "pavlune/markup/Markup.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementItem.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/RowView.h"
#include "registry/DVRObject.h"

namespace {

/// A combo box that can drop down a widget in place of its items.
class CComboWidget final : public QComboBox {
public:
    CComboWidget() {
        // Layouts ask for the size repeatedly, so MeasureItems keeps its result; these signals
        // cover added and removed items, changed texts or icons and a reset model.
        const auto forget = [this] { m_measured = QSize(); };
        connect(model(), &QAbstractItemModel::rowsInserted, this, forget);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model(), &QAbstractItemModel::dataChanged, this, forget);
        connect(model(), &QAbstractItemModel::modelReset, this, forget);
    }

    QWidget* MakeDropDown() {
        // The frame is a child of the combo box, which therefore deletes it. Once it exists,
        // showPopup shows it instead of the item list.
        m_dropDown = new QFrame(this, Qt::Popup);
        m_dropDown->setFrameShape(QFrame::StyledPanel);
        // A pop-up is a window of its own and would otherwise not inherit the font and palette of
        // the combo box.
        m_dropDown->setAttribute(Qt::WA_WindowPropagation);
        // Otherwise the click on the box that closes the drop-down would open it again.
        m_dropDown->setAttribute(Qt::WA_NoMouseReplay);
        return m_dropDown;
    }

    /// Lets the width follow items that come after it was first asked for. That is not done from the start because Qt
    /// then builds the drop-down list at once, which is slow.
    void FollowItems() {
        if (m_isMeasured) {
            setSizeAdjustPolicy(AdjustToContents);
        }
    }

    QSize sizeHint() const override {
        m_isMeasured = true;
        // With 99 items Qt still does the measuring; with 100 it is done here.
        return count() < kManyItems ? QComboBox::sizeHint() : MeasureItems();
    }

    QSize minimumSizeHint() const override {
        return count() < kManyItems ? QComboBox::minimumSizeHint() : MeasureItems();
    }

    void showPopup() override {
        if (!m_dropDown) {
            QComboBox::showPopup();
            return;
        }
        m_dropDown->adjustSize();
        const QRect room = screen()->availableGeometry();
        QRect place(mapToGlobal(QPoint(0, height())), m_dropDown->size());
        // When the frame would pass the bottom of the screen, it goes above the box. With a box 24
        // high whose lower edge is at 924, a frame 200 high and a screen ending at 1039, the new
        // top is 924 - 24 - 200 = 700, so the frame ends right above the box. The top of the
        // usable area is the limit.
        if (place.bottom() > room.bottom()) {
            place.moveTop(std::max(room.top(), place.top() - height() - place.height()));
        }
        place.moveRight(std::min(place.right(), room.right()));
        m_dropDown->move(place.topLeft());
        m_dropDown->show();
    }

    void hidePopup() override {
        if (m_dropDown) {
            m_dropDown->hide();
        }
        QComboBox::hidePopup();
    }

private:
    /// From this many items on, the box measures its texts itself, as Qt would but by the advance of each character,
    /// which it keeps: Qt lays out each text whole, and a list of a thousand groups then holds up its window.
    static constexpr int kManyItems = 100;

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_measured = QSize();
        }
        QComboBox::changeEvent(event);
    }

    QSize MeasureItems() const {
        if (m_measured.isValid()) {
            return m_measured;
        }
        const QFontMetrics metrics = fontMetrics();
        QHash<char32_t, int> advances;
        int width = 0;
        bool hasIcon = false;
        for (int item = 0; item < count(); ++item) {
            int textWidth = 0;
            // A character is measured once and then looked up, so "Anna" costs three measurements:
            // A, n and a.
            for (const char32_t character : itemText(item).toUcs4()) {
                auto advance = advances.find(character);
                if (advance == advances.end()) {
                    advance = advances.insert(character, metrics.horizontalAdvance(QString::fromUcs4(&character, 1)));
                }
                textWidth += *advance;
            }
            const bool itemHasIcon = !itemIcon(item).isNull();
            hasIcon = hasIcon || itemHasIcon;
            // A text 50 wide with an icon 16 wide counts as 50 + 16 + 4 = 70.
            width = std::max(width, textWidth + (itemHasIcon ? iconSize().width() + kIconGap : 0));
        }
        constexpr int kLeastTextHeight = 14;
        // A font height of 15.2 is rounded up to 16 and gives 18; an icon 20 high raises that to
        // 22.
        int height = std::max(qCeil(QFontMetricsF(metrics).height()), kLeastTextHeight) + 2;
        if (hasIcon) {
            height = std::max(height, iconSize().height() + 2);
        }
        QStyleOptionComboBox option;
        initStyleOption(&option);
        m_measured = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, height), this);
        return m_measured;
    }

    static constexpr int kIconGap = 4;
    QFrame* m_dropDown = nullptr;
    mutable bool m_isMeasured = false;
    /// Invalid until measured, and again when an item, the font or the style changes.
    mutable QSize m_measured;
};

class CThemeComboBox final : public CDVRObject<CThemeComboBox, CThemeControlBase>, public virtual IMFCComboBox {
public:
    CThemeComboBox() {
        constexpr int kVisibleItems = 16;
        m_combo->setMaxVisibleItems(kVisibleItems);
        // Only kept for OnReadContent, because the items it refers to may not exist yet.
        AddAttribute<int>("SelectedIndex", [this](int index) { m_initialIndex = index; });
        AddAttributeReader("ItemsSource", [this](IDVRStream* node) { ReadItemsFile(node); });
        // Qt sends activated for a choice by the user only, so SetCurSel and AddString fire no
        // event.
        QObject::connect(m_combo, &QComboBox::activated, [this](int index) {
            CThemeEventComboBox event(index);
            FireEvent(&event);
        });
    }

    void ResetContent() override { m_combo->clear(); }

    int AddString(const CString& text) override {
        // Qt selects the first item added to an empty box by itself. Putting back the earlier
        // index, -1 in that case, keeps the box unselected until something is chosen.
        const int selected = GetCurSel();
        m_combo->FollowItems();
        m_combo->addItem(ToQt(text));
        m_combo->setCurrentIndex(selected);
        return GetCount() - 1;
    }

    void DeleteString(int index) override {
        // Qt would move the selection to a neighbouring item, so it is cleared instead. Deleting
        // item 1 while item 3 is selected keeps the same item selected, now as number 2.
        const bool wasSelected = index == GetCurSel();
        m_combo->removeItem(index);
        if (wasSelected) {
            m_combo->setCurrentIndex(-1);
        }
    }

    int GetCount() override { return m_combo->count(); }
    CString GetLBText(int index) override { return FromQt(m_combo->itemText(index)); }
    void SetItemData(int index, std::intptr_t data) override { m_combo->setItemData(index, qlonglong{data}); }
    // An item that was given no data reads as 0.
    std::intptr_t GetItemData(int index) override { return m_combo->itemData(index).toLongLong(); }

    int SetCurSel(int index) override {
        // An index outside the list clears the selection, and the return value is then -1.
        m_combo->setCurrentIndex(index);
        return GetCurSel();
    }

    int GetCurSel() override { return m_combo->currentIndex(); }
    void ShowDropDown(int show) override { show ? m_combo->showPopup() : m_combo->hidePopup(); }

private:
    int OnReadContent(IDVRStream* node) override {
        const CMarkupErrors errors;
        // Two or more foreign elements go to ReadItems as well, where ReadItem reports them.
        if (node->GetChildCount() == 1 && node->GetChild(0)->GetTagName() != kItemTag) {
            ReadDropDown(node);
        } else {
            ReadItems(node);
        }
        SetCurSel(m_initialIndex);
        return errors.None();
    }

    /// The element stands in the place of item 0, which the user cannot select.
    void ReadDropDown(IDVRStream* node) {
        // The frame has to become the child area before ReadChildren runs, so that the element
        // ends up inside it.
        GetPeer()->SetChildArea(m_combo->MakeDropDown());
        static_cast<QStandardItemModel*>(m_combo->model())->item(AddString({}))->setEnabled(false);
        ReadChildren(node);
    }

    void ReadItemsFile(IDVRStream* node) {
        CString file;
        ReadThemeAttribute(node, "ItemsSource", &file);
        if (const auto items = CMarkupNode::Load(file, "Items", node)) {
            ReadItems(items.get());
        }
    }

    void ReadItems(IDVRStream* node) {
        for (int index = 0; index < node->GetChildCount(); ++index) {
            ReadItem(node->GetChild(index));
        }
    }

    void ReadItem(IDVRStream* node) {
        if (node->GetTagName() != kItemTag || node->GetChildCount() > 0) {
            node->ReportError("<ComboBox> holds either empty <ComboBoxItem> elements or one other element");
            return;
        }
        // Added empty first, so that the attributes can come in any order and fill in an item that
        // exists. After an unknown attribute the item stays in the list.
        const int item = AddString({});
        for (int index = 0; index < node->GetAttributeCount(); ++index) {
            const CString& name = node->GetAttributeName(index);
            if (name == "Content") {
                if (IThemeString* text = nullptr; ReadThemeAttribute(node, "Content", &text)) {
                    m_combo->setItemText(item, ToQt(CRef<IThemeString>::Adopt(text)->GetText()));
                }
            } else if (name == "Color") {
                if (IThemeBrush* brush = nullptr; ReadThemeAttribute(node, "Color", &brush)) {
                    m_combo->setItemIcon(item, MakeSwatch(ToQColor(CRef<IThemeBrush>::Adopt(brush)->GetColor())));
                }
            } else if (name == "Data") {
                if (int data = 0; ReadThemeAttribute(node, "Data", &data)) {
                    SetItemData(item, data);
                }
            } else {
                node->ReportError("unknown attribute " + name + " in <ComboBoxItem>");
            }
        }
    }

    void OnChildrenChanged() override {
        // Only the first child gets a place. A box with plain items has no child elements and
        // keeps its layout untouched.
        if (IThemeElement* dropDown = GetChildElement(0)) {
            GetPeer()->SetLayout(new QGridLayout)->addItem(new CElementItem(*dropDown), 0, 0);
        }
    }

    static constexpr const char* kItemTag = "ComboBoxItem";

    CComboWidget* m_combo = CElementPeer::Attach(*this, new CComboWidget);
    int m_initialIndex = -1;
};

IDVRClassObjectImp<CThemeComboBox> g_comboBox("ComboBox");

}  // namespace
