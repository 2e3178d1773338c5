#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWindow>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgStart.h"
#include "pavlune/ThemeWindowBase.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"

namespace {

/// The window manager puts a window on screen in its own time, and until then it cannot be painted.
void WaitUntilExposed(const QWindow* window) {
    constexpr int kPatienceMilliseconds = 500;
    const QDeadlineTimer deadline(kPatienceMilliseconds);
    while (window && !window->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

class CKuDlgStart final : public CDVRObject<CKuDlgStart, CThemeWindowBase>, public IKuDlgStart {
public:
    void ShowStart(const CString& text) override {
        SetConfigFile("Ku_DlgStart.xaml");
        Show();
        WaitUntilExposed(WidgetOf(this)->windowHandle());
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
