#pragma once

#include <cstddef>
#include <vector>

#include "properties/PropertyHost.h"
#include "properties/ThemeAttribute.h"

/// Everything that a property of type `T` does, given a way to its owner's getter and setter.
template <class T, class Base = IDVRProperty>
class IDVRPropertyImp : public Base {
public:
    void SetValue(const void* value) override;
    void SetObject(IDVRObject* object) override;
    void GetValue(void* value) override;
    IDVRObject* GetObject() override;
    void ReadAttribute(IDVRStream* node, const char* name, int flags) override;
    void WriteAttribute(IDVRStream* node, const char* name) override;
    int MatchAttribute(IDVRStream* node, const char* name) override;
    int IsEqual(const void* value) override;
    void Bind(IDVRProperty* target) override;
    void Unbind(IDVRProperty* target) override;
    void Notify(const void* value) override;
    bool IsObject() override;

    /// What every setter does: store the value (counting the references of an object), tell the bound targets, then
    /// tell the owner unless this setter is doing so already. Old and new value are never compared.
    void Store(T& member, const T& value, bool& isNotifying);

protected:
    /// Gives back the reference of an object-valued member.
    static void Drop(const T& value);

private:
    virtual IDVRPropertyObject* GetHost() = 0;
    virtual T Get() = 0;
    virtual void Set(const T& value) = 0;

    std::vector<IDVRProperty*> m_targets;
};

#define THEME_EXTERN_PROPERTY(Type, code) extern template class IDVRPropertyImp<Type>;
THEME_VALUE_TYPES(THEME_EXTERN_PROPERTY)
#undef THEME_EXTERN_PROPERTY

/// Declares a property in its owner interface: getter, setter, value and property object. What follows the initial
/// value qualifies the getter and the setter, such as `override` in a class that implements an interface's pair.
#define THEME_PROPERTY(Type, Name, initial, ...)                           \
public:                                                                    \
    virtual Type Get##Name() __VA_ARGS__;                                  \
    virtual void Set##Name(Type value) __VA_ARGS__;                        \
                                                                           \
private:                                                                   \
    class property_getter_Set##Name final : public IDVRPropertyImp<Type> { \
    public:                                                                \
        property_getter_Set##Name();                                       \
        ~property_getter_Set##Name() override;                             \
        const char* GetName() override;                                    \
                                                                           \
    private:                                                               \
        IDVRPropertyObject* GetHost() override;                            \
        Type Get() override;                                               \
        void Set(Type const& value) override;                              \
        auto& Owner();                                                     \
    };                                                                     \
    Type m_value##Name = initial;                                          \
    property_getter_Set##Name m_property##Name;                            \
                                                                           \
public:                                                                    \
    static_assert(true)

/// A property that holds one reference to an object. Its third operation only stores the pointer.
#define THEME_OBJECT_PROPERTY(Type, Name, ...)        \
    THEME_PROPERTY(Type, Name, nullptr, __VA_ARGS__); \
    virtual void Set##Name##NoNotify(Type value) {    \
        m_value##Name = value;                        \
    }                                                 \
    static_assert(true)

/// A plain value with a getter and a setter: no property object, no notice.
#define THEME_MEMBER(Type, Name)         \
private:                                 \
    Type m_value##Name{};                \
                                         \
public:                                  \
    virtual Type Get##Name() {           \
        return m_value##Name;            \
    }                                    \
    virtual void Set##Name(Type value) { \
        m_value##Name = value;           \
    }                                    \
    static_assert(true)

/// Defines the accessors and the property object that `THEME_PROPERTY` declares. A property object holds no pointer to
/// its owner: it stands at a fixed distance from it.
// clang-format off
#define DEFINE_PROPERTY(Interface, Type, Name)                                                                       \
    auto& Interface::property_getter_Set##Name::Owner() {                                                            \
        _Pragma("GCC diagnostic push")                                                                               \
        _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                                                     \
        const auto offset = offsetof(Interface, m_property##Name);                                                   \
        _Pragma("GCC diagnostic pop")                                                                                \
        return *reinterpret_cast<Interface*>(reinterpret_cast<char*>(this) - offset);                                \
    }                                                                                                                \
    Interface::property_getter_Set##Name::property_getter_Set##Name() {                                              \
        Owner().AddProperty(#Name, this);                                                                            \
    }                                                                                                                \
    Interface::property_getter_Set##Name::~property_getter_Set##Name() {                                             \
        Drop(Owner().m_value##Name);                                                                                 \
    }                                                                                                                \
    const char* Interface::property_getter_Set##Name::GetName() {                                                    \
        return #Name;                                                                                                \
    }                                                                                                                \
    IDVRPropertyObject* Interface::property_getter_Set##Name::GetHost() {                                            \
        return &Owner();                                                                                             \
    }                                                                                                                \
    Type Interface::property_getter_Set##Name::Get() {                                                               \
        return Owner().Get##Name();                                                                                  \
    }                                                                                                                \
    void Interface::property_getter_Set##Name::Set(Type const& value) {                                              \
        Owner().Set##Name(value);                                                                                    \
    }                                                                                                                \
    Type Interface::Get##Name() {                                                                                    \
        return m_value##Name;                                                                                        \
    }                                                                                                                \
    void Interface::Set##Name(Type value) {                                                                          \
        static bool isNotifying = false;                                                                             \
        m_property##Name.Store(m_value##Name, value, isNotifying);                                                   \
    }                                                                                                                \
    static_assert(true)
// clang-format on
