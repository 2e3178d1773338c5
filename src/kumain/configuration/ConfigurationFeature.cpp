#include "kumain/configuration/ConfigurationWindow.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/sample/SampleSettings.h"

namespace {

/// The registered classes of the pages, in the order of their tabs.
const std::vector<const char*> kPageClasses = {
    "UserDlgConfigSystem",
    "UserDlgConfigMultiScreen",
    "UserDlgConfigPermissions",
    "UserDlgConfigAlarm",
};

/// The command that opens the configuration window. The pages reach the main window's tabs through the feature that
/// is an `IKuMainTabContainer`.
class CConfigurationFeature final : public CFeature, private IKuMainObject {
public:
    using CFeature::CFeature;

    bool SeedSample() override { return SeedSampleSettings(); }

    void AddTo(CMainWindow& window) override {
        window.AddCommand({EMenu::kSettings, "Config_Command", [this](const SFleetNode&) { Configure(); }});
    }

private:
    CKuDataInfo* GetDataInfo() override { return CKuDataInfo::GetData(); }
    CKuNetDevice* GetNetDevice() override { return &Host().Recorders(); }

    void Configure() {
        CConfigurationWindow window(kPageClasses, this, Host().Find<IKuMainTabContainer>(), &Host().Window());
        window.exec();
        if (window.HasChangesToApply()) {
            Host().NotifySettingsChanged();
        }
    }
};

const bool kRegistered = RegisterFeature<CConfigurationFeature>(EFeatureOrder::kConfiguration);

}  // namespace
