/*
 * Adds the channel menu's commands: putting a recorder into a channel group, making a group,
 * editing one of those that exist, and editing patrols. Every command opens a themed dialog and
 * does nothing when that cannot be created. Changes to groups reach the disk through the host's
 * `SaveStore`, while patrols have a file of their own that is read back once their dialog closes.
 */
#include <QMenu>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgAddChannelGroup.h"
#include "dkumorview/include/IKuDlgChannelGroupEdit.h"
#include "dkumorview/include/IKuDlgPatrolScheme.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "pavlune/qt/Convert.h"

namespace {

CDataChannelGroup& ChannelGroups() {
    return CKuDataInfo::GetData()->ChannelGroups();
}

void EditPatrols() {
    if (const auto dialog = CreateThemeWindow<IKuDlgPatrolScheme>("CKuDlgPatrolScheme")) {
        CDataPatrol& patrols = CKuDataInfo::GetData()->Patrols();
        dialog->ShowModal(&patrols);
        // The dialog leaves cancelled changes in the table; the file holds what the user confirmed.
        patrols.Read(CDataEnvironment::GetData()->GetPathConfigMain() + CDataPatrol::kFileName);
    }
}

/// Channel groups and the patrols through them.
class CChannelGroupsFeature final : public CFeature {
public:
    using CFeature::CFeature;

    void AddTo(CMainWindow& window) override {
        window.AddCommand(ChangingFleet(
            {EMenu::kChannels, "FleetMenu_Assign", [this](const SFleetNode& node) { Assign(node); }, HasDevice}));
        window.AddCommand(
            ChangingFleet({EMenu::kChannels, "FleetMenu_NewGroup", [this](const SFleetNode&) { Edit(""); }}));
        // The command's own action is empty because its submenu does the work, and without a group
        // there would be nothing to list.
        QAction* edit =
            window.AddCommand(ChangingFleet({EMenu::kChannels, "FleetMenu_EditGroup", [](const SFleetNode&) {},
                                             [](const SFleetNode&) { return ChannelGroups().GetCount() > 0; }}));
        auto* groups = new QMenu(&window);
        edit->setMenu(groups);
        // The list is built anew at each opening, so it follows groups that were added, renamed or
        // removed since.
        QObject::connect(groups, &QMenu::aboutToShow, [this, groups] { ListGroups(*groups); });
        window.AddCommand({EMenu::kChannels, "FleetMenu_Patrols", [](const SFleetNode&) { EditPatrols(); }});
    }

private:
    void ListGroups(QMenu& menu) {
        menu.clear();
        for (const SDataChannelGroup* group : ChannelGroups()) {
            // Qt takes a single ampersand in a menu text for a shortcut mark, so "A & B" is passed
            // as "A && B" to be shown as typed. The action holds a copy of the key, not the
            // record, which may be gone by the time it is chosen.
            menu.addAction(ToQt(group->strName).replace('&', "&&"), [this, key = group->strSid] { Edit(key); });
        }
    }

    void Assign(const SFleetNode& node) {
        const SDataDeviceInfo* device = node.GetDevice();
        if (const auto dialog = CreateThemeWindow<IKuDlgAddChannelGroup>("CKuDlgAddChannelGroup"); dialog && device) {
            // The first group, which the dialog asks for, stays even when the user then cancels.
            const int groupCount = ChannelGroups().GetCount();
            // With no groups before and one after a cancelled dialog, the counts 0 and 1 differ
            // and the store is saved all the same.
            if (dialog->ShowModal(device->strSid) == kConfirmed || ChannelGroups().GetCount() != groupCount) {
                Host().SaveStore();
            }
        }
    }

    // An empty key, as the command for a new group passes it, stands for a group that does not
    // exist yet.
    void Edit(const CString& groupKey) {
        const auto dialog = CreateThemeWindow<IKuDlgChannelGroupEdit>("CKuDlgChannelGroupEdit");
        if (dialog && dialog->ShowModal(groupKey) == kConfirmed) {
            Host().SaveStore();
        }
    }
};

const bool kRegistered = RegisterFeature<CChannelGroupsFeature>(EFeatureOrder::kFleet);

}  // namespace
