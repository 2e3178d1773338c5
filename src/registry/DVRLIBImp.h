#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "registry/ClassFactory.h"
#include "registry/DVRString.h"
#include "registry/IDVRLIB.h"

/// A library descriptor. It registers itself with the core library, when there is one.
template <class Base>
class IDVRLIBImp : public Base {
public:
    IDVRLIBImp() {
        if (IDVRLIBMgr* manager = GetDVRLIBMgr()) {
            manager->AddLIB(this);
        }
    }

    void Destroy() override { delete this; }
    const char* GetName() override { return m_name.GetText(); }
    const char* GetVersion() override { return m_version.GetText(); }
    const char* GetLIBText() override { return m_text.GetText(); }
    std::int32_t GetLIBValue2() override { return m_value2; }
    std::int32_t GetLIBValue() override { return m_value; }
    void SetName(const char* name) override { m_name.Assign(name); }
    void SetVersion(const char* version) override { m_version.Assign(version); }
    void SetLIBText(const char* text) override { m_text.Assign(text); }
    void SetLIBValue(std::int32_t value) override { m_value = value; }
    void SetLIBValue2(std::int32_t value) override { m_value2 = value; }

    std::int32_t GetClassCount() override { return static_cast<std::int32_t>(m_classes.size()); }
    IDVRClassObject* GetFirstClass() override { return ClassAt(m_cursor = 0); }
    IDVRClassObject* GetNextClass() override { return ClassAt(++m_cursor); }

    IDVRClassObject* FindClass(const char* name, std::int32_t byInterfaceName) override {
        for (IDVRClassObject* candidate : m_classes) {
            if (std::strcmp(name, byInterfaceName ? candidate->GetInterfaceName() : candidate->GetClassName()) == 0) {
                return candidate;
            }
        }
        return nullptr;
    }

    std::int32_t AddClass(IDVRClassObject* classObject) override {
        if (std::find(m_classes.begin(), m_classes.end(), classObject) != m_classes.end()) {
            return 0;
        }
        m_classes.push_back(classObject);
        return 1;
    }

private:
    IDVRClassObject* ClassAt(std::uint32_t index) { return index < m_classes.size() ? m_classes[index] : nullptr; }

    CDVRString m_name;
    CDVRString m_version{"1.0"};
    CDVRString m_text;
    std::int32_t m_value = -1;
    std::int32_t m_value2 = 0;
    std::uint32_t m_cursor = 0;
    std::vector<IDVRClassObject*> m_classes;
};
