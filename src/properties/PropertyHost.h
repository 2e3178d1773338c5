#pragma once

#include <functional>
#include <map>
#include <string>

#include "registry/IDVRObject.h"

class IDVRStream;

/// A named, typed value of an object. Every `value` points to a value of exactly the property's type.
/// Properties and their hosts belong to the user-interface thread.
class IDVRProperty : public virtual IDVRInterface {
public:
    virtual const char* GetName() = 0;
    /// Goes through the owner's setter.
    virtual void SetValue(const void* value) = 0;
    /// An object of the wrong kind clears an object-valued property; other properties ignore the call.
    virtual void SetObject(IDVRObject* object) = 0;
    virtual void GetValue(void* value) = 0;
    /// Without a new reference; null for a property that is not object-valued.
    virtual IDVRObject* GetObject() = 0;
    /// A null name is the property's own. An attribute that is absent or unreadable changes nothing.
    virtual void ReadAttribute(IDVRStream* node, const char* name, int flags) = 0;
    virtual void WriteAttribute(IDVRStream* node, const char* name) = 0;
    /// 1 when the attribute reads and equals the value.
    virtual int MatchAttribute(IDVRStream* node, const char* name) = 0;
    virtual int IsEqual(const void* value) = 0;
    /// The target, of the same type, follows this property from now on. Bindings must form no cycle, and a target is
    /// unbound before it is destroyed.
    virtual void Bind(IDVRProperty* target) = 0;
    /// Null unbinds every target.
    virtual void Unbind(IDVRProperty* target) = 0;
    virtual void Notify(const void* value) = 0;
    virtual bool IsObject() = 0;
};

/// An object's properties by name, which is case-sensitive. An unknown or null name makes an operation do nothing.
class IDVRPropertyHost : public virtual IDVRInterface {
public:
    virtual int GetPropertyCount() = 0;
    /// The two share one cursor, and give null at the end.
    virtual IDVRProperty* GetFirstProperty() = 0;
    virtual IDVRProperty* GetNextProperty() = 0;
    /// Replaces a property of the same name. The host does not own the property.
    virtual int AddProperty(const char* name, IDVRProperty* property) = 0;
    virtual IDVRProperty* FindProperty(const char* name) = 0;
    virtual void SetPropertyValue(const char* name, const void* value) = 0;
    virtual void GetPropertyValue(const char* name, void* value) = 0;
    /// The other host's property follows this host's.
    virtual void BindPropertyTo(const char* name, IDVRPropertyHost* other, const char* otherName) = 0;
    virtual void BindProperty(const char* name, IDVRProperty* target) = 0;
    virtual void UnbindProperty(const char* name, IDVRProperty* target) = 0;
    /// Whether setters call `OnPropertyChanged`; off at first.
    virtual void SetNotifyEnabled(bool enabled) = 0;
    virtual bool GetNotifyEnabled() = 0;
    virtual void OnPropertyChanged(IDVRProperty* property) = 0;
};

template <class Base>
class IDVRPropertyHostImp : public Base {
public:
    IDVRPropertyHostImp() = default;
    IDVRPropertyHostImp(const IDVRPropertyHostImp&) = delete;
    IDVRPropertyHostImp& operator=(const IDVRPropertyHostImp&) = delete;

    int GetPropertyCount() override;
    IDVRProperty* GetFirstProperty() override;
    IDVRProperty* GetNextProperty() override;
    int AddProperty(const char* name, IDVRProperty* property) override;
    IDVRProperty* FindProperty(const char* name) override;
    void SetPropertyValue(const char* name, const void* value) override;
    void GetPropertyValue(const char* name, void* value) override;
    void BindPropertyTo(const char* name, IDVRPropertyHost* other, const char* otherName) override;
    void BindProperty(const char* name, IDVRProperty* target) override;
    void UnbindProperty(const char* name, IDVRProperty* target) override;
    void SetNotifyEnabled(bool enabled) override;
    bool GetNotifyEnabled() override;
    void OnPropertyChanged(IDVRProperty* property) override;

private:
    using PropertyMap = std::map<std::string, IDVRProperty*, std::less<>>;

    PropertyMap m_properties;
    PropertyMap::iterator m_cursor = m_properties.end();
    bool m_notifyEnabled = false;
};

extern template class IDVRPropertyHostImp<IDVRPropertyHost>;

class IDVRData : public virtual IDVRInterface {
public:
    virtual int ReadDVRData(IDVRStream* stream) = 0;
    virtual int WriteDVRData(IDVRStream* stream) = 0;
};

/// A counted object with properties.
class IDVRPropertyObject : public virtual IDVRObject,
                           public virtual IDVRData,
                           public IDVRPropertyHostImp<IDVRPropertyHost> {
public:
    /// The element for whose property this object was loaded from markup; no reference is held.
    virtual IDVRPropertyObject* GetOwnerObject() { return m_ownerObject; }
    virtual void SetOwnerObject(IDVRPropertyObject* owner) { m_ownerObject = owner; }

private:
    IDVRPropertyObject* m_ownerObject = nullptr;
};
