/*
 * Implements the elements that arrange or frame other elements: stack and dock panels, a border, a
 * group box and a scroll area. The two panels rebuild their whole Qt layout from the child list
 * when the children change, wrapping the children in layout items. The other three hold one
 * content element and differ mainly in the widget attached to them. The panel base reads the
 * children and supplies the spacing.
 */
#include <QBoxLayout>
#include <QGroupBox>
#include <QScrollArea>

#include "pavlune/controls/PanelBase.h"
#include "pavlune/markup/Markup.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementItem.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/Surface.h"
#include "registry/DVRObject.h"

CThemePanelBase::CThemePanelBase() : m_spacing(kSpacing) {
    CElementPeer::Attach(*this, new CSurface(*this));
    AddAttribute<int>("Spacing", [this](int spacing) { m_spacing = spacing; });
}

int CThemePanelBase::OnReadContent(IDVRStream* node) {
    return ReadChildren(node);
}

namespace {

/// Its children one after the other.
class CThemeStackPanel final : public CDVRObject<CThemeStackPanel, CThemePanelBase> {
public:
    CThemeStackPanel() {
        AddAttributeReader("Orientation", [this](IDVRStream* node) {
            // The result is the position in the list. A word that matches neither gives no value,
            // which does not equal 0, so the panel is then vertical.
            m_isHorizontal = ReadWord(node, "Orientation", {"Horizontal", "Vertical"}) == 0;
        });
    }

private:
    void OnChildrenChanged() override {
        auto* layout =
            GetPeer()->SetLayout(m_isHorizontal ? new CPackedLayout<QBoxLayout>(Qt::Horizontal, QBoxLayout::LeftToRight)
                                                : new CPackedLayout<QBoxLayout>(Qt::Vertical, QBoxLayout::TopToBottom));
        layout->setSpacing(GetSpacing());
        for (int index = 0; index < GetChildElementCount(); ++index) {
            layout->addItem(new CElementItem(*GetChildElement(index)));
        }
    }

    bool m_isHorizontal = false;
};

/// Each child takes one side of what is left; the last one fills the rest.
class CThemeDockPanel final : public CDVRObject<CThemeDockPanel, CThemePanelBase> {
    struct SDock final : IThemeData {
        bool ReadAttribute(IDVRStream* node, const CString& name) override {
            if (name != "DockPanel.Dock") {
                return false;
            }
            // In the order of QBoxLayout::Direction.
            const int side = ReadWord(node, "DockPanel.Dock", {"Left", "Right", "Top", "Bottom"}).value_or(0);
            // "Top" has index 2, which is TopToBottom: the child comes first and the remaining
            // space lies below it. An unreadable word falls back to 0, that is "Left".
            inwards = static_cast<QBoxLayout::Direction>(side);
            return true;
        }

        QBoxLayout::Direction inwards = QBoxLayout::LeftToRight;
    };

    IThemeData* OnCreateThemeData() override { return new SDock; }

    // Nests one box layout per child. With children docked Top, Left and a third one, the outer
    // layout holds the first above an inner layout, which holds the second to the left of another,
    // which holds the third alone. The side named by the last child therefore does not matter.
    void OnChildrenChanged() override {
        QBoxLayout* rest = GetPeer()->SetLayout(new QBoxLayout(QBoxLayout::LeftToRight));
        for (int index = 0; index < GetChildElementCount(); ++index) {
            IThemeElement& child = *GetChildElement(index);
            rest->setDirection(dynamic_cast<SDock&>(*child.GetParentAttachData()).inwards);
            rest->setSpacing(GetSpacing());
            rest->addItem(new CElementItem(child));
            if (index + 1 < GetChildElementCount()) {
                auto* inner = new QBoxLayout(QBoxLayout::LeftToRight);
                // The old layout receives the inner one while rest moves on to it. Stretch 1
                // against the child's 0 gives the spare room to what is left.
                std::exchange(rest, inner)->addLayout(inner, 1);
            }
        }
    }
};

/// One element, with padding, a background or a border around it.
class CThemeBorder final : public CDVRObject<CThemeBorder, CThemeControlContentBase> {
public:
    CThemeBorder() { CElementPeer::Attach(*this, new CSurface(*this)); }
};

class CThemeGroupBox final : public CDVRObject<CThemeGroupBox, CThemeControlContentBase> {
public:
    CThemeGroupBox() {
        constexpr int kPadding = 12;
        QGroupBox* box = CElementPeer::Attach(*this, new QGroupBox);
        SetPadding({kPadding, kPadding, kPadding, kPadding});
        // The & is doubled because a group box title also takes a single one as a shortcut mark.
        AddTextAttribute("Header", [box](const CString& text) { box->setTitle(ToQt(text).replace('&', "&&")); });
    }
};

/// One element that scrolls when there is too little room for it.
class CThemeScrollViewer final : public CDVRObject<CThemeScrollViewer, CThemeControlContentBase> {
public:
    CThemeScrollViewer() {
        auto* scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setFocusPolicy(Qt::NoFocus);
        // The inner widget follows the size of the view, and scroll bars appear only when its
        // content needs more room than that.
        scroller->setWidgetResizable(true);
        scroller->setWidget(new QWidget);
        CElementPeer::Attach(*this, scroller);
        // The content belongs in the scrolled widget, not in the scroll area itself. setWidget has
        // to come first, since widget() is null until then.
        GetPeer()->SetChildArea(scroller->widget());
    }
};

IDVRClassObjectImp<CThemeStackPanel> g_stackPanel("StackPanel");
IDVRClassObjectImp<CThemeDockPanel> g_dockPanel("DockPanel");
IDVRClassObjectImp<CThemeBorder> g_border("Border");
IDVRClassObjectImp<CThemeGroupBox> g_groupBox("GroupBox");
IDVRClassObjectImp<CThemeScrollViewer> g_scrollViewer("ScrollViewer");

}  // namespace
