#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "classlib/Diagnostics.h"
#include "classlib/Sound.h"
#include "support/TemporaryFolder.h"

namespace {

/// Keeps the traces, which the player writes on a thread of its own.
class TraceLog : public IDiagnostics {
public:
    TraceLog() : m_previous(SetDiagnostics(this)) {}
    ~TraceLog() override { SetDiagnostics(m_previous); }

    void Trace(const CString& message) override {
        const std::lock_guard lock(m_mutex);
        m_traces.push_back(message);
        m_traced.notify_all();
    }

    /// Whether a trace names the path, waiting for the player as long as a slow machine may need.
    bool WaitFor(const CString& path) {
        std::unique_lock lock(m_mutex);
        return m_traced.wait_for(lock, std::chrono::minutes(1), [&] {
            return std::ranges::any_of(m_traces, [&](const CString& trace) { return trace.Find(path) >= 0; });
        });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_traced;
    CStringArray m_traces;
    IDiagnostics* m_previous;
};

}  // namespace

TEST(Sound, AMissingOrBrokenFileGivesSilenceAndATrace) {
    const TemporaryFolder folder;
    const CString broken = folder.Write("broken.wav", "RIFF\x01\x02 not a sound at all");
    TraceLog log;
    for (const CString& path : {folder.Path("missing.wav"), broken}) {
        Sound().Play(path);
        EXPECT_TRUE(log.WaitFor(path)) << path;
    }
    Sound().Play("");
}
