#include <QApplication>
#include <QPointer>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgLockScreen.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"

namespace {

class CLockFeature final : public CFeature {
public:
    using CFeature::CFeature;

    void AddTo(CMainWindow& window) override {
        window.AddCommand({EMenu::kClient, "Host_Lock", [&window](const SFleetNode&) { Lock(window); }, {}, "Ctrl+L"});
    }

private:
    static void Lock(CMainWindow& window) {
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
        for (QWidget* other : others) {
            if (other) {
                other->show();
            }
        }
    }
};

const bool kRegistered = RegisterFeature<CLockFeature>(EFeatureOrder::kLogin);

}  // namespace
