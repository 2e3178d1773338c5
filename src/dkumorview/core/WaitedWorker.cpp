#include "dkumorview/core/WaitedWorker.h"

#include "DKuPublicView/ThemeApiEx.h"

void CWaitedWorker::Run(std::function<void()> work, const CString& text) {
    ++m_unfinished;
    m_thread.Start(std::move(work));
    if (m_window) {
        return;
    }
    // The work's event is delivered no earlier than in the window's modal loop, so `Finish` finds the window.
    if (const auto window = CreateThemeWindow<IKuDlgWait>("CKuDlgWait")) {
        m_window = window.Get();
        window->ShowWait(text, "");
        if (m_window == window.Get()) {
            m_window = nullptr;
        }
    }
}

bool CWaitedWorker::Finish() {
    if (m_unfinished > 0 && --m_unfinished > 0) {
        return false;
    }
    m_thread.Wait();
    if (IKuDlgWait* window = std::exchange(m_window, nullptr)) {
        window->CloseWait();
    }
    return true;
}
