#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgAddDvr.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"

namespace {

/// Adding and editing one recorder.
class CDevicesFeature final : public CFeature {
public:
    using CFeature::CFeature;

    void AddTo(CMainWindow& window) override {
        window.AddCommand({EMenu::kRecorders, "Host_AddRecorder",
                           [this](const SFleetNode& node) { Add(node, kModeMobile); },
                           [](const SFleetNode&) { return true; }, "Ctrl+N"});
        if (CDataEnvironment::GetData()->GetIniData("System", "DvrType", kDvrKindPreset) != kDvrKindChosen) {
            window.AddCommand({EMenu::kRecorders, "Host_AddFixedRecorder",
                               [this](const SFleetNode& node) { Add(node, kModeFixed); }});
        }
        window.AddCommand({EMenu::kRecorders, "Host_EditRecorder", [this](const SFleetNode& node) { Edit(node); },
                           HasDevice, "Ctrl+E"});
    }

private:
    void Add(const SFleetNode& node, EDvrMode mode) {
        if (const auto dialog = CreateThemeWindow<IKuDlgAddDvr>("CKuDlgAddDvr")) {
            dialog->SetParam(CKuDataInfo::GetData(), node.GetGroup(), mode);
            Run(*dialog);
        }
    }

    void Edit(const SFleetNode& node) {
        const SDataDeviceInfo* device = node.GetDevice();
        if (const auto dialog = CreateThemeWindow<IKuDlgAddDvr>("CKuDlgAddDvr"); dialog && device) {
            dialog->SetEditDevice(CKuDataInfo::GetData(), device->strSid, kModeMobile);
            Run(*dialog);
        }
    }

    /// A vehicle that is new, or has a new key, is selected afterwards.
    void Run(IKuDlgAddDvr& dialog) {
        dialog.ShowModal();
        if (dialog.IsSaved()) {
            SDataCarInfo vehicle;
            SDataDeviceInfo device;
            dialog.GetData(&vehicle, &device);
            Host().SaveAnnouncedChanges();
            Host().Window().SelectNode({kNodeVehicle, vehicle.strSid});
        }
    }
};

const bool kRegistered = RegisterFeature<CDevicesFeature>(EFeatureOrder::kDevices);

}  // namespace
