#pragma once

#include "registry/ClassFactory.h"
#include "registry/DVRString.h"

/// The class object of `T`. Define one static object for each registered class; it adds itself to the descriptor of
/// the library that holds it.
template <class T>
class IDVRClassObjectImp final : public IDVRClassObject {
public:
    explicit IDVRClassObjectImp(const char* className, const char* interfaceName = "0")
        : m_library(GetModuleLIB()), m_className(className), m_interfaceName(interfaceName) {
        s_registered = this;
        m_library->AddClass(this);
    }

    static IDVRClassObject* Registered() { return s_registered; }

    IDVRObject* CreateInstance() override { return new T; }
    IDVRObject* GetInstance() override {
        static IDVRObject* const shared = CreateInstance();
        return shared;
    }
    IDVRLIB* GetLIB() override { return m_library; }
    const char* GetClassName() override { return m_className.GetText(); }
    const char* GetInterfaceName() override { return m_interfaceName.GetText(); }

private:
    static inline IDVRClassObject* s_registered = nullptr;

    IDVRLIB* m_library;
    CDVRString m_className;
    CDVRString m_interfaceName;
};

/// Implements `IDVRObject` for the registered class `T` over its framework base. With `N` 1, `CopyFrom` assigns the
/// source to the object; with 0 it copies nothing.
template <class T, class Base, int N = 0>
class CDVRObject : public virtual Base {
public:
    CDVRObject() = default;
    CDVRObject(const CDVRObject&) = delete;
    /// An object keeps its own id and reference count.
    CDVRObject& operator=(const CDVRObject&) { return *this; }

    IDVRClassObject* GetClassObject() override { return IDVRClassObjectImp<T>::Registered(); }
    std::int32_t GetObjectID() override { return m_id; }
    void SetObjectID(std::int32_t id) override { m_id = id; }

    void CopyFrom([[maybe_unused]] IDVRObject* source) override {
        if constexpr (N == 1) {
            if (const T* original = dynamic_cast<T*>(source)) {
                static_cast<T&>(*this) = *original;
            }
        }
    }

    IDVRObject* Clone() override {
        IDVRObject* clone = new T;
        clone->CopyFrom(this);
        return clone;
    }

    void AddRef() override { ++m_references; }
    void Release() override {
        --m_references;
        if (GetRefCount() <= 0) {
            delete this;
        }
    }
    std::int32_t GetRefCount() override { return m_references; }

private:
    std::int32_t m_id = -1;
    std::int32_t m_references = 1;
};

/// The object as one of its interfaces; null when it has no such interface.
template <class T>
T* DVRObjectCast(IDVRObject* object) {
    return dynamic_cast<T*>(object);
}
