#include <QApplication>
#include <QPointer>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgLockScreen.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"

namespace {

class CLockFeature final : public CFeature {
public:
    using CFeature::CFeature;

    void AddTo(CMainWindow& window) override {
        window.AddCommand(
            {EMenu::kClient, "Host_Lock", [this](const SFleetNode&) { Lock(Host().Window()); }, {}, "Ctrl+L"});
    }

private:
    void Lock(CMainWindow& window) const {
        // The key of the sample server's account was generated and never shown, so nobody could unlock.
        if (Host().IsSample() && !CDataEnvironment::GetData()->GetIsLocal()) {
            ShowThemeMessageBox(GetThemeText("Lock_SampleAccount"));
            return;
        }
        const auto lockScreen = CreateThemeWindow<IKuDlgLockScreen>("CKuDlgLockScreen");
        if (!lockScreen) {
            ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
            return;
        }
        QList<QPointer<QWidget>> others;
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &window && other->isVisible()) {
                others.append(other);
                other->hide();
            }
        }
        window.SetCovered(true);
        lockScreen->ShowModal();
        window.SetCovered(false);
        // The end of the desktop session closes the lock screen too, and nothing comes back after it.
        for (QWidget* other : others) {
            if (other && window.isVisible()) {
                other->show();
            }
        }
    }
};

const bool kRegistered = RegisterFeature<CLockFeature>(EFeatureOrder::kLogin);

}  // namespace
