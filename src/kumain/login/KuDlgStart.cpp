#include <QCoreApplication>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgStart.h"
#include "pavlune/ThemeWindowBase.h"
#include "registry/DVRObject.h"

namespace {

class CKuDlgStart final : public CDVRObject<CKuDlgStart, CThemeWindowBase>, public IKuDlgStart {
public:
    void ShowStart(const CString& text) override {
        SetConfigFile("Ku_DlgStart.xaml");
        Show();
        SetStartText(text);
    }

    void SetStartText(const CString& text) override {
        SetElementText(this, "Text", text);
        // The caller is about to work without returning to the event loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    void CloseStart() override { Close(); }
};

IDVRClassObjectImp<CKuDlgStart> g_startWindow("CKuDlgStart");

}  // namespace
