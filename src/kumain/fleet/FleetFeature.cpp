/*
 * Adds the recorder menu's commands for renaming a vehicle or group, changing many recorders at
 * once, finding a recorder and pushing a configuration. A command gets the selected row and looks
 * its record up again in the store when it runs. Renaming announces its change and saves at once,
 * whereas the batch dialog's changes are saved only if the store has announced some. For a sample
 * host the feature also owns the transport through which recorders are reached.
 */
#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgBatchDeviceSet.h"
#include "dkumorview/include/IKuDlgEditName.h"
#include "dkumorview/include/IKuDlgSetDvrConfig.h"
#include "dkumorview/include/ISearchDeviceList.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/sample/SampleRecorders.h"

namespace {

CKuDataInfo& Store() {
    return *CKuDataInfo::GetData();
}

/// The record of a vehicle's or a group's row. The automatic group keeps its name.
SDataBaseInfo* FindRenamable(const SFleetNode& node) {
    if (node.kind == kNodeVehicle) {
        return Store().Vehicles().GetData(node.key);
    }
    // The kind is tested first because `GetGroup` also answers for rows inside a group. Without
    // the test, F2 on a recorder would rename the group around it.
    SDataGroupInfo* group = node.kind == kNodeGroup ? node.GetGroup() : nullptr;
    return group && group->nGroupParam != kGroupNotOffered ? group : nullptr;
}

/// The recorders in and below the group; for a null group, all of them.
CStringArray ListRecorders(const SDataGroupInfo* group) {
    CStringArray keys;
    for (const SDataDeviceInfo* device : Store().Devices()) {
        // A null group ends the test before `BelongsToGroup` is asked, so every recorder is
        // listed.
        if (!group || BelongsToGroup(device, group)) {
            keys.push_back(device->strSid);
        }
    }
    return keys;
}

/// Renaming, and what concerns many recorders at once. With sample data it also supplies the recorders.
class CFleetFeature final : public CFeature {
public:
    explicit CFleetFeature(CHost& host) : CFeature(host) {
        // Members are built before this body runs, so the transport is whole when its address is
        // handed over. The host does not own it.
        if (host.IsSample()) {
            host.ConnectRecorders(&m_sampleRecorders);
        }
    }

    void AddTo(CMainWindow& window) override {
        window.AddCommand(
            ChangingFleet({EMenu::kRecorders, "FleetMenu_Rename", [this](const SFleetNode& node) { Rename(node); },
                           [](const SFleetNode& node) { return FindRenamable(node) != nullptr; }, "F2"}));
        // `GetGroup` also finds the group around a vehicle, recorder or channel, so the command is
        // offered on such rows too and then acts on that whole group.
        window.AddCommand(ChangingFleet(
            {EMenu::kRecorders, "FleetMenu_Batch", [this](const SFleetNode& node) { ChangeMany(node); },
             [](const SFleetNode& node) { return node.GetGroup() != nullptr; }, "", "FleetMenu_BatchUnavailable"}));
        window.AddCommand({EMenu::kRecorders, "FleetMenu_Pick", [this](const SFleetNode& node) { GoToRecorder(node); },
                           [](const SFleetNode&) { return Store().Devices().GetCount() > 0; }, "Ctrl+G"});
        window.AddCommand({EMenu::kRecorders, "FleetMenu_Push", [this](const SFleetNode&) { PushConfiguration(); }});
    }

private:
    void Rename(const SFleetNode& node) {
        SDataBaseInfo* record = FindRenamable(node);
        const auto dialog = CreateThemeWindow<IKuDlgEditName>("CKuDlgEditName");
        if (!record || !dialog) {
            return;
        }
        const CString title = GetThemeText(node.kind == kNodeGroup ? "Fleet_RenameGroup" : "Fleet_RenameVehicle");
        // The name lives across the rounds of the loop: an empty one brings a message and then the
        // dialog again. Cancelling ends the loop with the record untouched, since only the copy
        // was edited.
        for (CString name = record->strName; dialog->ShowModal(title, &name) == kConfirmed;) {
            if (!name.Trim().IsEmpty()) {
                record->strName = name;
                // The new name is in the record before the notice goes out, so whoever reacts to
                // it reads the new one. The notice also has to precede `SaveStore`, which hands
                // the tree and the features what was announced up to then.
                Store().DataChange(node.kind == kNodeVehicle ? kDataVehicle : kDataGroup, kCmdModify, record->strSid);
                Host().SaveStore();
                return;
            }
            ShowThemeMessageBox(GetThemeText("Sys_CannotNull") + " " + GetThemeText("Sys_Name"));
        }
    }

    void ChangeMany(const SFleetNode& node) {
        const SDataGroupInfo* group = node.GetGroup();
        if (const auto dialog = CreateThemeWindow<IKuDlgBatchDeviceSet>("CKuDlgBatchDeviceSet"); dialog && group) {
            dialog->ShowModal(group->strSid);
            // This does nothing when no announced change is waiting, so closing the dialog without
            // a change writes nothing.
            Host().SaveAnnouncedChanges();
        }
    }

    void GoToRecorder(const SFleetNode& node) {
        // Only a group's own row narrows the search. On a vehicle or recorder row the whole fleet
        // is searched, although `GetGroup` would find a group there as well.
        const CStringArray candidates = ListRecorders(node.kind == kNodeGroup ? node.GetGroup() : nullptr);
        const auto dialog = CreateThemeWindow<ISearchDeviceList>("CDlgSearchDeviceList");
        if (CString key; dialog && dialog->ShowModal(&candidates, &key) == kConfirmed) {
            Host().Window().SelectNode({kNodeDevice, key});
        }
    }

    void PushConfiguration() {
        // The permission is asked for when the command runs, not in its condition, so that a user
        // without it is told why nothing opens.
        if (!Store().GetUserPermission("DvrConfig", "")) {
            ShowThemeMessageBox(GetThemeText("Sys_NoPermission"));
        } else if (const auto dialog = CreateThemeWindow<IKuDlgSetDvrConfig>("CKuDlgSetDvrConfig")) {
            dialog->ShowModal(&Host().Recorders());
        }
    }

    CSampleRecorders m_sampleRecorders;
};

const bool kRegistered = RegisterFeature<CFleetFeature>(EFeatureOrder::kFleet);

}  // namespace
