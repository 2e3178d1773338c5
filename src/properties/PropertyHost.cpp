#include "properties/PropertyHost.h"

template <class Base>
int IDVRPropertyHostImp<Base>::GetPropertyCount() {
    return static_cast<int>(m_properties.size());
}

template <class Base>
IDVRProperty* IDVRPropertyHostImp<Base>::GetFirstProperty() {
    m_cursor = m_properties.begin();
    return m_cursor == m_properties.end() ? nullptr : m_cursor->second;
}

template <class Base>
IDVRProperty* IDVRPropertyHostImp<Base>::GetNextProperty() {
    return m_cursor == m_properties.end() || ++m_cursor == m_properties.end() ? nullptr : m_cursor->second;
}

template <class Base>
int IDVRPropertyHostImp<Base>::AddProperty(const char* name, IDVRProperty* property) {
    m_properties.insert_or_assign(name, property);
    return 1;
}

template <class Base>
IDVRProperty* IDVRPropertyHostImp<Base>::FindProperty(const char* name) {
    if (!name) {
        return nullptr;
    }
    const auto found = m_properties.find(std::string_view(name));
    return found == m_properties.end() ? nullptr : found->second;
}

template <class Base>
void IDVRPropertyHostImp<Base>::SetPropertyValue(const char* name, const void* value) {
    if (IDVRProperty* property = FindProperty(name)) {
        property->SetValue(value);
    }
}

template <class Base>
void IDVRPropertyHostImp<Base>::GetPropertyValue(const char* name, void* value) {
    if (IDVRProperty* property = FindProperty(name)) {
        property->GetValue(value);
    }
}

template <class Base>
void IDVRPropertyHostImp<Base>::BindPropertyTo(const char* name, IDVRPropertyHost* other, const char* otherName) {
    if (IDVRProperty* target = other->FindProperty(otherName)) {
        BindProperty(name, target);
    }
}

template <class Base>
void IDVRPropertyHostImp<Base>::BindProperty(const char* name, IDVRProperty* target) {
    if (IDVRProperty* property = FindProperty(name)) {
        property->Bind(target);
    }
}

template <class Base>
void IDVRPropertyHostImp<Base>::UnbindProperty(const char* name, IDVRProperty* target) {
    if (IDVRProperty* property = FindProperty(name)) {
        property->Unbind(target);
    }
}

template <class Base>
void IDVRPropertyHostImp<Base>::SetNotifyEnabled(bool enabled) {
    m_notifyEnabled = enabled;
}

template <class Base>
bool IDVRPropertyHostImp<Base>::GetNotifyEnabled() {
    return m_notifyEnabled;
}

template <class Base>
void IDVRPropertyHostImp<Base>::OnPropertyChanged(IDVRProperty*) {}

template class IDVRPropertyHostImp<IDVRPropertyHost>;
