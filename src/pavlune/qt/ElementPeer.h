#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "classlib/Wnd.h"

class CThemeControlBase;
class IThemeElement;

/// The gap between neighbouring elements.
constexpr int kSpacing = 8;
/// The Qt property of a widget inside which all field labels are equally wide.
constexpr const char* kLabelScope = "labelScope";

/// Owns an element's widget, carries the element's properties over to it, and reports its state back.
class CElementPeer final : public QObject, public CWnd {
public:
    /// Gives the element its widget. The pointer returned is good for as long as the element lives.
    template <class Widget>
    static Widget* Attach(CThemeControlBase& element, Widget* widget) {
        Install(element, widget);
        return widget;
    }
    /// Destroys the element's widget.
    static void Detach(CThemeControlBase& element);

    ~CElementPeer() override;

    QWidget* GetWidget() const { return m_widget; }
    /// The widget that holds the children's: the element's own unless set otherwise.
    QWidget* GetChildArea() const { return m_childArea ? m_childArea : m_widget; }
    void SetChildArea(QWidget* area) { m_childArea = area; }

    /// Replaces the child area's layout, and gives it the element's padding.
    template <class Layout>
    Layout* SetLayout(Layout* layout) {
        InstallLayout(layout);
        return layout;
    }
    /// Null takes the widget out of its parent.
    void MoveInto(QWidget* parent);

    void Apply(const char* propertyName);
    void ApplyAll();
    /// Called by the element's own setter, so that no notice is needed.
    void ApplyVisibility();
    /// From now on nothing that happens to the widget reaches the element.
    void Disconnect();

private:
    CElementPeer(CThemeControlBase& element, QWidget* widget);
    static void Install(CThemeControlBase& element, QWidget* widget);
    void InstallLayout(QLayout* layout);
    bool eventFilter(QObject* watched, QEvent* event) override;

    void ApplyName();
    void ApplyGeometry();
    void ApplyEnabled();
    void ApplyFocusPolicy();
    void ApplyMouse();
    void ApplyOpacity();
    void ApplyBrushes();
    void ApplyPadding();
    void ApplyFont();

    struct SEffect;
    static const SEffect s_effects[];

    CThemeControlBase& m_element;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_childArea;
    Qt::FocusPolicy m_ownFocusPolicy;
};

/// Null for a null element and for a panel or window that has not been built.
QWidget* WidgetOf(IThemeElement* element);
