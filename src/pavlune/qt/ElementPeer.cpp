/*
 * Joins a themed element to the Qt widget that shows it. Property changes flow out through a table
 * that maps names to steps which bring the widget up to date; focus, pointer and geometry flow
 * back through an event filter. The peer owns the widget but holds it by a guarded pointer,
 * because a Qt parent may delete it first. Install makes the peer known to the element, and Detach
 * withdraws it before the widget goes, so that WidgetOf gives null by then.
 */
#include "pavlune/qt/ElementPeer.h"

#include <map>
#include <string_view>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>

#include "pavlune/ThemeControlBase.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/EventQueue.h"

namespace {

template <class Value>
Value Lookup(const std::map<CString, Value>& values, const CString& word, Value otherwise) {
    const auto found = values.find(word);
    return found == values.end() ? otherwise : found->second;
}

}  // namespace

/// What carries the named properties over to the widget.
struct CElementPeer::SEffect {
    void (CElementPeer::*apply)();
    std::vector<std::string_view> properties;
};

// Each property starts one step, though a step may serve several properties. A name in no row has
// no effect. ApplyAll runs the rows in this order.
const CElementPeer::SEffect CElementPeer::s_effects[] = {
    {&CElementPeer::ApplyName, {"Name"}},
    {&CElementPeer::ApplyGeometry,
     {"Width", "Height", "MinWidth", "MinHeight", "MaxWidth", "MaxHeight", "Margin", "HorizontalAlignment",
      "VerticalAlignment"}},
    {&CElementPeer::ApplyEnabled, {"IsEnabled"}},
    {&CElementPeer::ApplyFocusPolicy, {"Focusable", "IsTabStop"}},
    {&CElementPeer::ApplyMouse, {"Cursor", "IsHitTestVisible"}},
    {&CElementPeer::ApplyOpacity, {"Opacity"}},
    {&CElementPeer::ApplyBrushes, {"Background", "Foreground", "BorderBrush"}},
    {&CElementPeer::ApplyPadding, {"Padding", "BorderThickness"}},
    {&CElementPeer::ApplyFont, {"FontFamily", "FontSize", "FontStretch", "FontStyle", "FontWeight"}},
};

// The cast relies on the element's window being a CElementPeer, which is what Install sets.
QWidget* WidgetOf(IThemeElement* element) {
    CWnd* peer = element ? element->GetElementWnd() : nullptr;
    return peer ? static_cast<CElementPeer*>(peer)->GetWidget() : nullptr;
}

// The widget's original focus policy is kept, since ApplyFocusPolicy overwrites it and needs it
// again later.
CElementPeer::CElementPeer(CThemeControlBase& element, QWidget* widget)
    : m_element(element), m_widget(widget), m_ownFocusPolicy(widget->focusPolicy()) {
    widget->installEventFilter(this);
    CEventQueue::Instance().ConnectToEventLoop();
}

// Disconnect comes first, because deleting the widget can itself cause events, such as a loss of
// focus, that would reach the element. If Qt has already deleted the widget, the pointer is null
// and both steps do nothing.
CElementPeer::~CElementPeer() {
    Disconnect();
    delete m_widget;
}

void CElementPeer::Install(CThemeControlBase& element, QWidget* widget) {
    element.m_peer.reset(new CElementPeer(element, widget));
    element.SetElementWnd(element.m_peer.get());
}

void CElementPeer::Detach(CThemeControlBase& element) {
    element.SetElementWnd(nullptr);
    element.m_peer.reset();
}

void CElementPeer::Disconnect() {
    if (m_widget) {
        m_widget->removeEventFilter(this);
        m_widget->blockSignals(true);
    }
}

void CElementPeer::InstallLayout(QLayout* layout) {
    // A widget refuses a second layout, so the old one has to go first; the child widgets stay.
    // The new layout starts with margins of its own, hence the padding is applied again.
    delete GetChildArea()->layout();
    GetChildArea()->setLayout(layout);
    ApplyPadding();
}

void CElementPeer::MoveInto(QWidget* parent) {
    if (m_widget) {
        m_widget->setParent(parent);
        // setParent hides the widget, so it must be shown again. With a null parent it is a window
        // by now, and ApplyVisibility leaves it hidden.
        ApplyVisibility();
    }
}

bool CElementPeer::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        m_element.IThemeElement::SetIsFocused(type == QEvent::FocusIn);
    } else if (type == QEvent::Enter || type == QEvent::Leave) {
        m_element.SetIsMouseOver(type == QEvent::Enter);
    } else if (type == QEvent::Resize || type == QEvent::Move) {
        const QRect place = m_widget->geometry();
        // Right and bottom lie one past the last pixel: x 10 and width 100 give 110, where
        // QRect::right() would give 109.
        m_element.Arrange({place.x(), place.y(), place.x() + place.width(), place.y() + place.height()});
    }
    // False lets the widget handle the event as usual.
    return false;
}

void CElementPeer::Apply(const char* propertyName) {
    for (const SEffect& effect : s_effects) {
        if (m_widget && std::count(effect.properties.begin(), effect.properties.end(), propertyName) > 0) {
            (this->*effect.apply)();
        }
    }
}

void CElementPeer::ApplyAll() {
    for (const SEffect& effect : s_effects) {
        (this->*effect.apply)();
    }
    ApplyVisibility();
}

void CElementPeer::ApplyName() {
    const CString name = m_element.GetName();
    // An unnamed markup root goes by its class name; any other unnamed element gets an empty
    // object name.
    IDVRClassObject* type = name.IsEmpty() && m_element.IsMarkupRoot() ? m_element.GetClassObject() : nullptr;
    m_widget->setObjectName(ToQt(type ? type->GetClassName() : name));
}

void CElementPeer::ApplyGeometry() {
    // The widget gets no size here; the layout around it is told to ask for the sizes again.
    m_widget->updateGeometry();
}

void CElementPeer::ApplyVisibility() {
    // A widget without a parent would appear as a window of its own.
    if (!m_widget || m_widget->isWindow()) {
        return;
    }
    const VisibilityType visibility = m_element.GetVisibility();
    QSizePolicy policy = m_widget->sizePolicy();
    // Only kHidden keeps its room in the layout; another value that hides the widget gives the
    // room up.
    policy.setRetainSizeWhenHidden(visibility == kHidden);
    m_widget->setSizePolicy(policy);
    if (visibility != kVisible || m_widget->isHidden()) {
        m_widget->setVisible(visibility == kVisible);
    }
}

void CElementPeer::ApplyEnabled() {
    m_widget->setEnabled(m_element.GetIsEnabled());
}

void CElementPeer::ApplyFocusPolicy() {
    // StrongFocus and WheelFocus shrink to ClickFocus, and TabFocus to NoFocus, so a click can
    // still focus what Tab skips.
    const auto withoutTab = static_cast<Qt::FocusPolicy>(m_ownFocusPolicy & Qt::ClickFocus);
    const Qt::FocusPolicy policy = m_element.GetIsTabStop() ? m_ownFocusPolicy : withoutTab;
    m_widget->setFocusPolicy(m_element.GetFocusable() ? policy : Qt::NoFocus);
}

void CElementPeer::ApplyMouse() {
    static const std::map<CString, Qt::CursorShape> kCursors = {
        {"Hand", Qt::PointingHandCursor}, {"Wait", Qt::WaitCursor}, {"Cross", Qt::CrossCursor}};
    // An empty word returns to the parent's cursor; an unknown one gives the arrow.
    if (const CString cursor = m_element.GetCursor(); !cursor.IsEmpty()) {
        m_widget->setCursor(Lookup(kCursors, cursor, Qt::ArrowCursor));
    } else {
        m_widget->unsetCursor();
    }
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents, !m_element.GetIsHitTestVisible());
}

void CElementPeer::ApplyOpacity() {
    QGraphicsOpacityEffect* effect = nullptr;
    if (m_element.GetOpacity() < 1) {
        effect = new QGraphicsOpacityEffect;
        effect->setOpacity(m_element.GetOpacity());
    }
    // The widget owns its effect and deletes the former one, so null at full opacity also removes
    // it.
    m_widget->setGraphicsEffect(effect);
}

void CElementPeer::ApplyBrushes() {
    // Only the roles that are set here count; the others keep following the parent.
    QPalette palette;
    if (IThemeBrush* background = m_element.GetBackground()) {
        palette.setColor(m_widget->backgroundRole(), ToQColor(background->GetColor()));
    }
    if (IThemeBrush* foreground = m_element.GetForeground()) {
        palette.setColor(m_widget->foregroundRole(), ToQColor(foreground->GetColor()));
    }
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(m_element.GetBackground() != nullptr);
    // BorderBrush is not in the palette: CSurface reads it while painting, so a repaint has to be
    // requested.
    m_widget->update();
}

void CElementPeer::ApplyPadding() {
    const CRect padding = m_element.GetPadding();
    const CRect border = m_element.GetBorderThickness();
    // Qt has one set of margins for both: padding 4 and border 1 give 5.
    const QMargins margins = QMargins(padding.left, padding.top, padding.right, padding.bottom) +
                             QMargins(border.left, border.top, border.right, border.bottom);
    if (QLayout* layout = GetChildArea()->layout()) {
        layout->setContentsMargins(margins);
    } else if (m_widget->inherits("QLabel")) {
        m_widget->setContentsMargins(margins);
    }
}

void CElementPeer::ApplyFont() {
    static const std::map<CString, QFont::Weight> kWeights = {
        {"Light", QFont::Light}, {"SemiBold", QFont::DemiBold}, {"Bold", QFont::Bold}};
    static const std::map<CString, QFont::Stretch> kStretches = {{"Condensed", QFont::Condensed},
                                                                 {"Expanded", QFont::Expanded}};
    // Only what is set here counts; the rest keeps following the parent.
    QFont font;
    if (const CString family = m_element.GetFontFamily(); !family.IsEmpty()) {
        font.setFamily(ToQt(family));
    }
    if (const int size = m_element.GetFontSize(); size > 0) {
        font.setPointSize(std::min(size, 200));
    }
    if (const CString stretch = m_element.GetFontStretch(); !stretch.IsEmpty()) {
        font.setStretch(Lookup(kStretches, stretch, QFont::Unstretched));
    }
    if (const CString style = m_element.GetFontStyle(); !style.IsEmpty()) {
        font.setItalic(style == "Italic");
    }
    if (const CString weight = m_element.GetFontWeight(); !weight.IsEmpty()) {
        font.setWeight(Lookup(kWeights, weight, QFont::Normal));
    }
    m_widget->setFont(font);
}
