/*
 * Offers the commands that add, edit and remove recorders, vehicles and groups. Adding and editing
 * hand the work to the plug-in's dialog, while removing goes through a `CFleetRemoval` plan that
 * is confirmed by the user and then run. Each change that succeeds ends the same way: the
 * announced changes are saved first, and then a row of the fleet tree is selected.
 */
#include <QAction>
#include <QMessageBox>
#include <QPushButton>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgAddDvr.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "kumain/devices/FleetRemoval.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/frame/Widgets.h"
#include "pavlune/qt/Convert.h"

namespace {

CKuDataInfo& Store() {
    return *CKuDataInfo::GetData();
}

/// Adding and editing one recorder; removing a recorder, a vehicle or a group.
class CDevicesFeature final : public CFeature {
public:
    using CFeature::CFeature;

    void AddTo(CMainWindow& window) override {
        window.AddCommand(ChangingFleet({EMenu::kRecorders, "Host_AddRecorder",
                                         [this](const SFleetNode& node) { Add(node, kModeMobile); },
                                         [](const SFleetNode&) { return true; }, "Ctrl+N"}));
        // Read once, when the commands are added, so a later change of the setting does not add or
        // remove this command in an open window. A missing setting counts as `kDvrKindPreset`.
        if (CDataEnvironment::GetData()->GetIniData("System", "DvrType", kDvrKindPreset) != kDvrKindChosen) {
            window.AddCommand(ChangingFleet({EMenu::kRecorders, "Host_AddFixedRecorder",
                                             [this](const SFleetNode& node) { Add(node, kModeFixed); }}));
        }
        window.AddCommand(ChangingFleet({EMenu::kRecorders, "Host_EditRecorder",
                                         [this](const SFleetNode& node) { Edit(node); }, HasDevice, "Ctrl+E"}));
        QAction* remove = window.AddCommand(ChangingFleet(
            {EMenu::kRecorders, "Host_Remove", [this](const SFleetNode& node) { Remove(node); },
             [](const SFleetNode& node) { return CFleetRemoval::IsRemovable(Store(), node); }, "Delete"}));
        // The key is for the fleet tree; a box elsewhere takes it for itself.
        remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }

private:
    void Add(const SFleetNode& node, EDvrMode mode) {
        if (const auto dialog = CreateThemeWindow<IKuDlgAddDvr>("CKuDlgAddDvr")) {
            // The node's group is handed over, so the new recorder starts from the place selected
            // in the tree.
            dialog->SetParam(CKuDataInfo::GetData(), node.GetGroup(), mode);
            Run(*dialog);
        }
    }

    void Edit(const SFleetNode& node) {
        const SDataDeviceInfo* device = node.GetDevice();
        // Nothing happens when the node has no recorder or the dialog cannot be created.
        if (const auto dialog = CreateThemeWindow<IKuDlgAddDvr>("CKuDlgAddDvr"); dialog && device) {
            dialog->SetEditDevice(CKuDataInfo::GetData(), device->strSid, kModeMobile);
            Run(*dialog);
        }
    }

    void Remove(const SFleetNode& node) {
        // Planned afresh when the command runs, as the plan depends on what the store holds now.
        // It is empty if the node cannot be removed.
        const std::optional<CFleetRemoval> removal = CFleetRemoval::Plan(Store(), node);
        if (!removal || !Confirm(removal->GetQuestion())) {
            return;
        }
        // False means that the removal was turned down before anything was deleted, so there is
        // nothing to save.
        if (!removal->Run(Store())) {
            ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
            return;
        }
        Host().SaveAnnouncedChanges();
        // The row was chosen while planning, when the removed record and its parent could still be
        // looked up.
        Host().Window().SelectNode(removal->GetRowAfter());
    }

    bool Confirm(const CString& question) {
        CMainWindow& window = Host().Window();
        QMessageBox box(QMessageBox::Question, window.windowTitle(), ToQt(question), QMessageBox::Cancel, &window);
        // The question contains names that users typed. As plain text, a name such as "<b>7</b>"
        // appears as written and is not taken for markup.
        box.setTextFormat(Qt::PlainText);
        QPushButton* remove = box.addButton(ThemeText("Host_RemoveConfirm"), QMessageBox::DestructiveRole);
        remove->setObjectName("Remove");
        // Pressing Enter at once therefore removes nothing.
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        // Only a click on this very button confirms; closing the box or pressing Escape does not.
        return box.clickedButton() == remove;
    }

    /// A vehicle that is new, or has a new key, is selected afterwards.
    void Run(IKuDlgAddDvr& dialog) {
        dialog.ShowModal();
        // What counts is whether the dialog saved, not how it was closed, so the result of
        // `ShowModal` is not used.
        if (dialog.IsSaved()) {
            SDataCarInfo vehicle;
            SDataDeviceInfo device;
            dialog.GetData(&vehicle, &device);
            Host().SaveAnnouncedChanges();
            Host().Window().SelectNode({kNodeVehicle, vehicle.strSid});
        }
    }
};

// Registers the feature during static initialization, as nothing else here names the class.
const bool kRegistered = RegisterFeature<CDevicesFeature>(EFeatureOrder::kDevices);

}  // namespace
