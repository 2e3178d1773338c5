#pragma once

#include "dkumorview/include/IKuMainConfigItem.h"
#include "dkupublicdata/services/KuNetDevice.h"
#include "registry/ClassFactory.h"
#include "uisupport/UiTest.h"

/// A test of a configuration page, which stands in for the host.
class ConfigPageTest : public UiTest, public IKuMainObject, private IRecorderTransport {
protected:
    /// Shows a new page in place of the one before.
    ShownPanel& Open(const char* className, IKuMainTabContainer* tabs = nullptr) {
        m_shown.reset();
        const auto created = CreateObject<IKuMainConfigItem>(className);
        page = created.Get();
        page->SetMainObject(this, tabs);
        return m_shown.emplace(CRef<IThemeElement>::Share(page->GetElement()));
    }

    void ExpectFailedSave() {
        EXPECT_EQ(MessageOf([&] { EXPECT_EQ(page->SaveData(), kConfigNotSaved); }), Text("Sys_OperationFaild"));
    }

    IKuMainConfigItem* page = nullptr;
    int videoRestarts = 0;

private:
    CKuDataInfo* GetDataInfo() override { return &Store(); }
    CKuNetDevice* GetNetDevice() override { return &m_netDevice; }
    DvrHandle GetHandle(const CString&) override { return nullptr; }
    int SendConfigFile(DvrHandle, const CString&, std::string_view) override { return kPushNotSent; }
    void RestartVideoService() override { ++videoRestarts; }

    CKuNetDevice m_netDevice{this};
    std::optional<ShownPanel> m_shown;
};
