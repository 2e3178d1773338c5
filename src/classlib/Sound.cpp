/*
 * Hands sounds to a background thread through a slot that holds a single path. Play stores the
 * path and wakes the thread, which cancels the current sound and starts the new one with
 * libcanberra. Requests that come faster than the thread takes them overwrite one another, so only
 * the last of them is played.
 */
#include "classlib/Sound.h"

#include <canberra.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "classlib/Replaceable.h"

namespace {

constinit CReplaceable<ISound> g_sound;

/// Talks to the sound server on a thread of its own, because connecting to it can take seconds.
class CPlayer {
public:
    /// Replaces a request that has not been taken up yet.
    void Request(const CString& path) {
        const std::lock_guard lock(m_mutex);
        m_request = path;
        m_requested.notify_one();
    }

private:
    static constexpr std::uint32_t kSoundId = 1;

    std::optional<CString> WaitForRequest(const std::stop_token& stop) {
        std::unique_lock lock(m_mutex);
        m_requested.wait(lock, stop, [this] { return m_request.has_value(); });
        // A stop wins over a request that still waits. Taking the request empties the slot, so the
        // next wait blocks until another one comes.
        return stop.stop_requested() ? std::nullopt : std::exchange(m_request, std::nullopt);
    }

    static void Start(ca_context* context, const CString& path) {
        const int result = CFile().Open(path)
                               ? ca_context_play(context, kSoundId, CA_PROP_MEDIA_FILENAME, path.GetString(), nullptr)
                               : CA_ERROR_NOTFOUND;
        if (result != CA_SUCCESS) {
            TRACE(path + " cannot be played: " + ca_strerror(result));
        }
    }

    void Run(const std::stop_token& stop) {
        ca_context* context = nullptr;
        if (ca_context_create(&context) != CA_SUCCESS) {
            return;
        }
        while (const std::optional<CString> path = WaitForRequest(stop)) {
            // An empty path is still a value, so it keeps the loop running and gets as far as this
            // cancel.
            ca_context_cancel(context, kSoundId);
            if (!path->IsEmpty()) {
                Start(context, *path);
            }
        }
        ca_context_destroy(context);
    }

    std::mutex m_mutex;
    std::condition_variable_any m_requested;
    std::optional<CString> m_request;
    // Declared last, so that the thread starts when the members it uses exist and is stopped and
    // joined before they are destroyed.
    std::jthread m_thread{[this](const std::stop_token& stop) { Run(stop); }};
};

}  // namespace

void ISound::Play(const CString& path) {
    static CPlayer player;
    player.Request(path);
}

ISound& Sound() {
    return g_sound.Get();
}

ISound* SetSound(ISound* sound) {
    return g_sound.Set(sound);
}
