#include "kumain/login/StoreOpening.h"

#include <QCoreApplication>

#include "DKuPublicView/ThemeApiEx.h"
#include "pavlune/ThemeDataControls.h"
#include "pavlune/ThemeWindowBase.h"
#include "registry/DVRObject.h"

namespace {

class CKuDlgOpenStore final : public CDVRObject<CKuDlgOpenStore, CThemeWindowBase> {
public:
    /// Shows the window the first time, and lets it be painted before the work goes on.
    void ShowWork(EStartWork work, int percent) {
        if (!std::exchange(m_isShown, true)) {
            SetConfigFile("Ku_DlgWait.xaml");
            Show();
            SetElementText(
                this, "Text",
                GetThemeText(work == EStartWork::kImporting ? "Host_ImportingStore" : "Host_RebuildingStore"));
        }
        if (auto* bar = FindElementAs<IThemeControlProgressBar>(this, "Busy")) {
            bar->SetValue(percent);
        }
        // What waits now, and no input, which waits for the login window.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    bool m_isShown = false;
};

IDVRClassObjectImp<CKuDlgOpenStore> g_openStoreWindow("CKuDlgOpenStore");

}  // namespace

EOpenResult OpenDataShowingProgress(const SDataFolders& folders) {
    CRef<CKuDlgOpenStore> window;
    const EOpenResult result = OpenDataLibrary(folders, [&](EStartWork work, int percent) {
        if (!window) {
            window = CreateThemeWindow<CKuDlgOpenStore>("CKuDlgOpenStore");
        }
        if (window) {
            window->ShowWork(work, percent);
        }
    });
    if (window) {
        window->Close();
    }
    return result;
}
