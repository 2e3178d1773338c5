/*
 * Connects controls to their Qt widgets through a peer, and handles controls with a single
 * content. Property changes go to the peer if there is one. Content that is an element is also the
 * child element, so the two have to change together; text is content without a child.
 */
#include "pavlune/ThemeControlBase.h"

#include <QGridLayout>
#include <QWidget>

#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementItem.h"
#include "pavlune/qt/ElementPeer.h"

CThemeControlBase::CThemeControlBase() {
    SetNotifyEnabled(true);
    AddTextAttribute("AccessibleName", [this](const CString& text) { WidgetOf(this)->setAccessibleName(ToQt(text)); });
    AddTextAttribute("ToolTip", [this](const CString& text) { WidgetOf(this)->setToolTip(ToQt(text)); });
    AddAttribute<bool>("IsLabelScope", [this](bool isScope) { WidgetOf(this)->setProperty(kLabelScope, isScope); });
}

CThemeControlBase::~CThemeControlBase() {
    if (CElementPeer* peer = GetPeer()) {
        peer->Disconnect();
    }
}

void CThemeControlBase::OnPropertyChanged(IDVRProperty* property) {
    // Before a peer exists there is no widget to update, and the change is not passed on.
    if (CElementPeer* peer = GetPeer()) {
        peer->Apply(property->GetName());
    }
}

void CThemeControlBase::SetIsFocused(bool focused) {
    // The desktop would give the focus to any widget that is asked.
    if (focused && !GetFocusable()) {
        return;
    }
    IThemeElement::SetIsFocused(focused);
    if (QWidget* widget = WidgetOf(this)) {
        focused ? widget->setFocus() : widget->clearFocus();
    }
}

void CThemeControlBase::SetTemplate(IThemeTemplateControl* controlTemplate) {
    // Keeps the old template alive until the handler has run, since the base call replaces the
    // stored one.
    const auto previous = CRef<IThemeTemplateControl>::Share(GetTemplate());
    IThemeControl::SetTemplate(controlTemplate);
    OnTemplateChanged(previous.Get(), controlTemplate);
}

void CThemeControlBase::OnTemplateChanged(IThemeTemplateControl*, IThemeTemplateControl*) {
    UpdateLayout();
}

CThemeControlContentBase::CThemeControlContentBase() = default;

CThemeControlContentBase::~CThemeControlContentBase() {
    CThemeControlContentBase::DestroyElement();
}

int CThemeControlContentBase::DestroyElement() {
    // Text content has no child element and is kept. The base method is called directly because
    // the override would also remove the child, which is left to the call below.
    if (GetChildElementCount() > 0) {
        IThemeControlContent::SetContent(nullptr);
    }
    return CThemeControlBase::DestroyElement();
}

IDVRObject* CThemeControlContentBase::GetLogicElement(int index) {
    return index == 0 ? GetContent() : nullptr;
}

int CThemeControlContentBase::GetLogicElementCount() {
    return GetContent() ? 1 : 0;
}

void CThemeControlContentBase::SetContent(IDVRObject* content) {
    const auto previous = CRef<IDVRObject>::Share(GetContent());
    IThemeControlContent::SetContent(content);
    OnContentChanged(previous.Get(), content);
}

void CThemeControlContentBase::OnContentChanged(IDVRObject* previous, IDVRObject* current) {
    // The old child goes first, as only one may be held. For text the casts give null.
    DelChildElement(dynamic_cast<IThemeElement*>(previous));
    AddChildElement(dynamic_cast<IThemeElement*>(current), nullptr);
}

int CThemeControlContentBase::OnReadContent(IDVRStream* node) {
    // A second child is reported as an error, and then not even the first is loaded.
    if (node->GetChildCount() > 1) {
        node->GetChild(1)->ReportError("<" + node->GetTagName() + "> holds only one element");
        return 0;
    }
    const int loaded = ReadChildren(node);
    if (IThemeElement* child = GetChildElement(0)) {
        child->SetOwnerObject(this);
        // The child was already added while reading, so the override of this class, which would
        // add it again, is bypassed.
        IThemeControlContent::SetContent(child);
    }
    return loaded;
}

void CThemeControlContentBase::OnChildrenChanged() {
    if (IThemeElement* child = GetChildElement(0)) {
        GetPeer()->SetLayout(new QGridLayout)->addItem(new CElementItem(*child), 0, 0);
    }
}
