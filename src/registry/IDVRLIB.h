#pragma once

#include "registry/IDVRObject.h"

/// A library's descriptor: its tag, its version and its class objects, which it does not own. A text stays valid
/// until it is set again. Nothing is locked.
class IDVRLIB : public virtual IDVRInterface {
public:
    virtual void Destroy() = 0;
    virtual const char* GetName() = 0;
    virtual const char* GetVersion() = 0;
    virtual const char* GetLIBText() = 0;
    virtual std::int32_t GetLIBValue2() = 0;
    virtual std::int32_t GetLIBValue() = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetVersion(const char* version) = 0;
    virtual void SetLIBText(const char* text) = 0;
    virtual void SetLIBValue(std::int32_t value) = 0;
    virtual void SetLIBValue2(std::int32_t value) = 0;

    virtual std::int32_t GetClassCount() = 0;
    /// The two share one cursor, and give null at the end.
    virtual IDVRClassObject* GetFirstClass() = 0;
    virtual IDVRClassObject* GetNextClass() = 0;
    /// The first class of exactly that name, or second name; null when there is none.
    virtual IDVRClassObject* FindClass(const char* name, std::int32_t byInterfaceName) = 0;
    /// 0 when that class object is listed already.
    virtual std::int32_t AddClass(IDVRClassObject* classObject) = 0;
};

/// The core library's list of descriptors, which it does not own.
class IDVRLIBMgr {
public:
    /// The two share one cursor, and give null at the end.
    virtual IDVRLIB* GetFirstLIB() = 0;
    virtual IDVRLIB* GetNextLIB() = 0;
    virtual IDVRLIB* FindLIB(const char* tag) = 0;
    virtual void AddLIB(IDVRLIB* library) = 0;

protected:
    ~IDVRLIBMgr() = default;
};
