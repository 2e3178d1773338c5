/*
 * Keeps the tree of elements and the paths through it. Events and visibility look from an element
 * towards its ancestors, while creation, teardown and name searches go down through the children.
 * Each parent holds a reference to its children, and a child points back without one, so adding
 * and unlinking have to keep both sides in step. Elements taken down go to a list of retired
 * children first and are freed later, in `ReleaseRetiredChildren`.
 */
#include "pavlune/ThemeElementBase.h"

#include <algorithm>

#include <QWidget>

#include "pavlune/ThemeEvents.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/EventQueue.h"
#include "properties/IThemeControl.h"

// `source` belongs to the parent, so it may be touched only while `parent` is alive. `target`
// belongs to the element that holds this record.
struct CThemeElementBase::STemplateBinding {
    CElementWatch parent;
    IDVRProperty* source;
    IDVRProperty* target;
};

namespace {

bool HasTemplate(IThemeElement* element) {
    auto* control = dynamic_cast<IThemeControl*>(element);
    return control && control->GetTemplate();
}

/// Whether the values of both properties are of one type.
bool HoldSameType(IDVRProperty* first, IDVRProperty* second) {
    // The macro list repeats the test for each value type, and one type that fits both properties
    // is enough.
    bool same = false;
#define THEME_BOTH_OF_TYPE(Type, code) \
    same = same || (dynamic_cast<IDVRPropertyImp<Type>*>(first) && dynamic_cast<IDVRPropertyImp<Type>*>(second));
    THEME_VALUE_TYPES(THEME_BOTH_OF_TYPE)
#undef THEME_BOTH_OF_TYPE
    return same;
}

}  // namespace

CThemeElementBase::CThemeElementBase() {
    CEventQueue::Instance().Add(this);
}

// Bindings are undone first, because a living source would otherwise keep a target that goes away
// with this element. `DestroyElement` then only retires the children, so the release after it is
// what lets go of them.
CThemeElementBase::~CThemeElementBase() {
    // A parent that is gone took the binding with it.
    for (const STemplateBinding& binding : m_templateBindings) {
        if (binding.parent.IsAlive()) {
            binding.source->Unbind(binding.target);
        }
    }
    CEventQueue::Instance().Remove(this);
    CThemeElementBase::DestroyElement();
    ReleaseRetiredChildren();
}

int CThemeElementBase::OnEvent(IThemeEvent*) {
    return 0;
}

int CThemeElementBase::FireEvent(IThemeEvent* event) {
    // A source that is already set stays, so an event passed on from elsewhere keeps its origin
    // and its name.
    if (!event->GetSource()) {
        event->SetSource(this);
        event->SetSourceName(GetName());
    }
    // A handler may destroy this element. The watch lies on the stack and is asked before any
    // member is used again; if the element is gone, the event ends here with 0.
    const CElementWatch source(this);
    SendEvent(event);
    return source.IsAlive() ? RouteEvent(event, GetParentElement(), source) : 0;
}

int CThemeElementBase::FireMouseEvent(int code) {
    CThemeEventMouse event(code);
    return FireEvent(&event);
}

IThemeElement* CThemeElementBase::GetChildElement(int index) {
    return index >= 0 && index < GetChildElementCount() ? m_children[index].element.Get() : nullptr;
}

int CThemeElementBase::GetChildElementCount() {
    return static_cast<int>(m_children.size());
}

IDVRObject* CThemeElementBase::GetLogicElement(int index) {
    return GetChildElement(index);
}

int CThemeElementBase::GetLogicElementCount() {
    return GetChildElementCount();
}

int CThemeElementBase::AddChildElement(IThemeElement* child, IThemeElement* before) {
    auto* element = dynamic_cast<CThemeElementBase*>(child);
    // Refuses null, a foreign element class and a child that still has a parent. Only after that
    // are both sides asked for a widget, so a child refused for its parent gets none made here.
    if (!element || element->GetParentElement() || !InitElement() || !element->InitElement()) {
        return 0;
    }
    // With `before` null, or not among the children, the search ends at the end and the child is
    // appended.
    const auto position = std::find_if(m_children.begin(), m_children.end(),
                                       [before](const SChild& entry) { return entry.element.Get() == before; });
    // The list takes a reference of its own and the caller keeps its one.
    const auto added = m_children.insert(
        position, {CRef<CThemeElementBase>::Share(element), std::unique_ptr<IThemeData>(OnCreateThemeData())});
    element->SetParentElement(this);
    // The data lies on the heap behind a `unique_ptr`, so this pointer stays good when the vector
    // grows and moves its entries.
    element->SetParentAttachData(added->data.get());
    element->m_peer->MoveInto(m_peer->GetChildArea());
    // While markup is being read the notice is held back; `LoadConfig` gives a single one at the
    // end.
    if (!m_isLoading) {
        OnChildrenChanged();
    }
    return 1;
}

void CThemeElementBase::DelChildElement(IThemeElement* child) {
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [child](const SChild& entry) { return entry.element.Get() == child; });
    if (found != m_children.end()) {
        // Links and widget are undone before the erase, which may drop the last reference and
        // destroy the child.
        Unlink(*found->element);
        found->element->m_peer->MoveInto(nullptr);
        m_children.erase(found);
        OnChildrenChanged();
    }
}

void CThemeElementBase::Unlink(CThemeElementBase& child) {
    child.SetParentElement(nullptr);
    child.SetParentAttachData(nullptr);
}

int CThemeElementBase::InitElement() {
    return m_peer != nullptr;
}

int CThemeElementBase::CreateElement(IThemeElement*) {
    return CreateVisulTree();
}

// The default `CreateElement` of each child comes back here for its own children, so one call at
// the top walks the whole tree.
int CThemeElementBase::CreateVisulTree() {
    for (int index = 0; index < GetChildElementCount(); ++index) {
        GetChildElement(index)->CreateElement(this);
    }
    return 1;
}

int CThemeElementBase::DestroyElement() {
    // The list is emptied before the first child is touched, so code that runs during the teardown
    // finds no children here.
    for (SChild& child : std::exchange(m_children, {})) {
        child.element->DestroyElement();
        Unlink(*child.element);
        if (QWidget* widget = child.element->m_peer->GetWidget()) {
            widget->hide();
        }
        // The reference moves along, so the element lives on, unlinked and with its widget hidden.
        m_retiredChildren.push_back(std::move(child));
    }
    return 1;
}

void CThemeElementBase::ReleaseRetiredChildren() {
    for (const SChild& child : m_retiredChildren) {
        // A count above 1 means that someone besides this list holds the element. It will outlive
        // the clearing, so its widget is moved out of the parent's first.
        if (child.element->GetRefCount() > 1) {
            child.element->m_peer->MoveInto(nullptr);
        }
    }
    m_retiredChildren.clear();
}

// Searches level by level: first this element's own markup, then the content of each panel met on
// the way. A name in the outer markup thus wins over the same name inside a nested panel. The
// element itself is not compared, and a null or empty name finds nothing.
IThemeElement* CThemeElementBase::FindElement(const char* name) {
    std::vector<CThemeElementBase*> roots{this};
    // `roots` grows during the loop, so it is walked by index; an iterator would not survive the
    // growth.
    for (std::size_t index = 0; name && *name && index < roots.size(); ++index) {
        if (CThemeElementBase* found = roots[index]->FindInOwnMarkup(name, roots)) {
            return found;
        }
    }
    return nullptr;
}

CThemeElementBase* CThemeElementBase::FindInOwnMarkup(const char* name, std::vector<CThemeElementBase*>& panels) {
    for (const SChild& child : m_children) {
        if (child.element->GetName().Str() == name) {
            return child.element.Get();
        }
        // The panel's own name was compared above; only its content waits for its turn in
        // `FindElement`.
        if (child.element->IsMarkupRoot()) {
            panels.push_back(child.element.Get());
        } else if (CThemeElementBase* found = child.element->FindInOwnMarkup(name, panels)) {
            return found;
        }
    }
    return nullptr;
}

int CThemeElementBase::OnTemplateBinding(const char* name, const char* sourceName) {
    IThemeElement* parent = GetParentElement();
    // Elements without a template are passed over, so a binding deep inside a template still
    // reaches the control around it.
    while (parent && !HasTemplate(parent)) {
        parent = parent->GetParentElement();
    }
    IDVRProperty* source = parent ? parent->FindProperty(sourceName) : nullptr;
    IDVRProperty* target = FindProperty(name);
    if (!source || !target || !HoldSameType(source, target)) {
        return 0;
    }
    source->Bind(target);
    // Recorded so that the destructor can unbind, should the parent live longer than this element.
    m_templateBindings.push_back({CElementWatch(parent), source, target});
    return 1;
}

IThemeResource* CThemeElementBase::FindResourceA(const char* key, int flags) {
    return CThemeManager::GetThemeManger()->FindResourceA(key, flags);
}

DEFINE_PROPERTY(CThemeElementBase, IDVRObject*, ObjectProperty);
DEFINE_PROPERTY(CThemeElementBase, IDVRObject*, ControlObject);

void CThemeElementBase::SetVisibility(VisibilityType visibility) {
    IThemeElement::SetVisibility(visibility);
    // Before the element has a widget, only the property is stored.
    if (m_peer) {
        m_peer->ApplyVisibility();
    }
}

// One ancestor that is hidden or collapsed makes everything below it invisible.
bool CThemeElementBase::GetIsVisible() {
    return GetVisibility() == kVisible && (!GetParentElement() || GetParentElement()->GetIsVisible());
}

// The outermost element answers for all those below it.
CWnd* CThemeElementBase::GetRenderWnd() {
    return GetParentElement() ? GetParentElement()->GetRenderWnd() : GetElementWnd();
}
