#pragma once

#include <functional>

#include "classlib/WorkerThread.h"
#include "dkumorview/include/IKuDlgWait.h"

/// A worker thread behind the host's wait window. The work ends by posting one event to its owner, whose handler
/// calls `Finish`. Destroying the object waits for the worker, so declare it after everything that the work uses.
class CWaitedWorker {
public:
    /// Waits for the previous work, starts this one and shows the wait window with the text until `Finish` closes it.
    /// Returns at once when the host has no wait window, or when it is on screen already.
    void Run(std::function<void()> work, const CString& text = {});

    /// Closes the wait window; what the work wrote may be read afterwards. False, and nothing happens, when the event
    /// is that of work which a later `Run` has superseded.
    bool Finish();

    /// Blocks until the work has ended, so that what it uses may be replaced. Its event is still to come.
    void Wait() { m_thread.Wait(); }

private:
    IKuDlgWait* m_window = nullptr;
    int m_unfinished = 0;
    CWorkerThread m_thread;
};
