#pragma once

#include <utility>

#include "registry/IDVRObject.h"

/// One reference to a counted object, or none. `T` is any interface of the object, also one that does not itself
/// derive from `IDVRObject`.
template <class T>
class CRef {
public:
    CRef() = default;
    CRef(const CRef& other) : CRef(Share(other.m_object)) {}
    CRef(CRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~CRef() {
        if (m_object) {
            dynamic_cast<IDVRObject*>(m_object)->Release();
        }
    }

    CRef& operator=(CRef other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller holds. An object that is no `T` is released, and the result is empty.
    static CRef Adopt(IDVRObject* object) {
        CRef ref;
        ref.m_object = dynamic_cast<T*>(object);
        if (object && !ref.m_object) {
            object->Release();
        }
        return ref;
    }

    /// Takes a reference of its own.
    static CRef Share(T* object) {
        CRef ref;
        ref.m_object = object;
        if (object) {
            dynamic_cast<IDVRObject*>(object)->AddRef();
        }
        return ref;
    }

    /// Hands the reference to the caller.
    T* Detach() { return std::exchange(m_object, nullptr); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
