#include "properties/Property.h"

#include <algorithm>

#include "properties/ThemeObjects.h"

int ThemeReadAttri(IDVRStream* node, const char* name, void* value, int type, int flags) {
    return node && name ? node->ReadAttribute(name, value, type, flags) : 0;
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::SetValue(const void* value) {
    Set(*static_cast<const T*>(value));
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::SetObject([[maybe_unused]] IDVRObject* object) {
    if constexpr (std::is_pointer_v<T>) {
        Set(dynamic_cast<T>(object));
    }
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::GetValue(void* value) {
    *static_cast<T*>(value) = Get();
}

template <class T, class Base>
IDVRObject* IDVRPropertyImp<T, Base>::GetObject() {
    if constexpr (std::is_pointer_v<T>) {
        return Get();
    } else {
        return nullptr;
    }
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::ReadAttribute(IDVRStream* node, const char* name, int flags) {
    T value{};
    if (!ReadThemeAttribute(node, name ? name : this->GetName(), &value, flags)) {
        return;
    }
    if constexpr (std::is_pointer_v<T>) {
        if (auto* owned = name ? nullptr : dynamic_cast<IDVRPropertyObject*>(value)) {
            owned->SetOwnerObject(GetHost());
        }
    }
    Set(value);
    Drop(value);
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::WriteAttribute(IDVRStream* node, const char*) {
    const T value = Get();
    WriteThemeAttribute(node, this->GetName(), &value);
}

template <class T, class Base>
int IDVRPropertyImp<T, Base>::MatchAttribute(IDVRStream* node, const char* name) {
    T value{};
    if (!ReadThemeAttribute(node, name, &value, 0)) {
        return 0;
    }
    const int equal = IsEqual(&value);
    Drop(value);
    return equal;
}

template <class T, class Base>
int IDVRPropertyImp<T, Base>::IsEqual(const void* value) {
    return Get() == *static_cast<const T*>(value);
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::Bind(IDVRProperty* target) {
    m_targets.push_back(target);
    const T value = Get();
    Notify(&value);
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::Unbind(IDVRProperty* target) {
    if (!target) {
        m_targets.clear();
    } else if (const auto found = std::find(m_targets.begin(), m_targets.end(), target); found != m_targets.end()) {
        m_targets.erase(found);
    }
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::Notify(const void* value) {
    // By index: a target's setter may bind or unbind.
    for (std::size_t index = 0; index < m_targets.size(); ++index) {
        m_targets[index]->SetValue(value);
    }
}

template <class T, class Base>
bool IDVRPropertyImp<T, Base>::IsObject() {
    return std::is_pointer_v<T>;
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::Store(T& member, const T& value, bool& isNotifying) {
    if constexpr (std::is_pointer_v<T>) {
        if (value) {
            value->AddRef();
        }
        Drop(member);
    }
    member = value;
    Notify(&value);
    IDVRPropertyObject* host = GetHost();
    if (host->GetNotifyEnabled() && !isNotifying) {
        isNotifying = true;
        host->OnPropertyChanged(this);
        isNotifying = false;
    }
}

template <class T, class Base>
void IDVRPropertyImp<T, Base>::Drop([[maybe_unused]] const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        if (value) {
            value->Release();
        }
    }
}

#define THEME_INSTANTIATE_PROPERTY(Type, code) template class IDVRPropertyImp<Type>;
THEME_VALUE_TYPES(THEME_INSTANTIATE_PROPERTY)
