#pragma once

#include <cstdint>

class IDVRLIB;
class IDVRObject;

/// The root of the object model's interfaces. Deleting through it destroys the complete object.
class IDVRInterface {
public:
    virtual ~IDVRInterface() = default;
};

/// A registered class. Class objects are static and never deleted through this interface.
class IDVRClassObject {
public:
    /// A new object whose one reference belongs to the caller.
    virtual IDVRObject* CreateInstance() = 0;
    /// The class's shared instance, made on first use. It is borrowed: the caller does not release it.
    virtual IDVRObject* GetInstance() = 0;
    virtual IDVRLIB* GetLIB() = 0;
    virtual const char* GetClassName() = 0;
    /// The second name under which the class can be found; "0" for none.
    virtual const char* GetInterfaceName() = 0;

protected:
    ~IDVRClassObject() = default;
};

/// A counted object. A new one has one reference and the id -1. Counting is not atomic.
class IDVRObject {
public:
    virtual IDVRClassObject* GetClassObject() = 0;
    virtual std::int32_t GetObjectID() = 0;
    virtual void SetObjectID(std::int32_t id) = 0;
    /// Copies as much as the class copies. Null, or an object of another class, changes nothing.
    virtual void CopyFrom(IDVRObject* source) = 0;
    /// A new object that has copied this one; its one reference belongs to the caller.
    virtual IDVRObject* Clone() = 0;
    virtual void AddRef() = 0;
    /// Giving back the last reference destroys the object within the call.
    virtual void Release() = 0;
    virtual std::int32_t GetRefCount() = 0;
    virtual ~IDVRObject() = default;
};
