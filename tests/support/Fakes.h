#pragma once

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <utility>

#include "classlib/Desktop.h"
#include "classlib/Diagnostics.h"
#include "classlib/Sound.h"
#include "classlib/System.h"

// Each of these stands in for a service from its construction to its destruction.

/// The real system, except that it never sleeps, its clocks can be set and its disk can be full.
class FakeSystem : public ISystem {
public:
    FakeSystem() : m_previous(SetSystem(this)) {}
    ~FakeSystem() override { SetSystem(m_previous); }

    COleDateTime GetLocalTime() override { return now ? *now : ISystem::GetLocalTime(); }
    COleDateTime GetUtcTime() override { return utcNow ? *utcNow : ISystem::GetUtcTime(); }
    void Sleep(int milliseconds) override { sleptMilliseconds += milliseconds; }
    void Sleep(int milliseconds, std::stop_token) override { sleptMilliseconds += milliseconds; }
    bool ReplaceFile(const CString& path, std::string_view contents, EFileAccess access) override {
        return !diskFull && ISystem::ReplaceFile(path, contents, access);
    }
    bool WriteFileAt(int file, std::string_view bytes, std::int64_t offset) override {
        if (diskFull) {
            errno = ENOSPC;
            return false;
        }
        return ISystem::WriteFileAt(file, bytes, offset);
    }

    std::optional<COleDateTime> now;
    std::optional<COleDateTime> utcNow;
    std::atomic<int> sleptMilliseconds = 0;
    std::atomic<bool> diskFull = false;

private:
    ISystem* m_previous;
};

/// A desktop whose choosers all answer `choice` and which keeps what it is handed.
class FakeDesktop : public IDesktop {
public:
    FakeDesktop() : m_previous(SetDesktop(this)) {}
    ~FakeDesktop() override { SetDesktop(m_previous); }

    std::optional<CString> ChooseFileToOpen(const SFileChoice& request) override { return Choose(request); }
    std::optional<CString> ChooseFileToSave(const SFileChoice& request) override { return Choose(request); }
    std::optional<CString> ChooseFolder(const CString& title, const CString& start) override {
        return Choose({title, start, "", "", ""});
    }
    void ShowMessage(const CString& text) override { messages.push_back(text); }
    bool OpenUrl(const CString& url) override {
        urls.push_back(url);
        return true;
    }
    int GetMonitorCount() override { return monitorCount; }

    std::optional<CString> choice;
    SFileChoice lastRequest;
    CStringArray messages;
    CStringArray urls;
    int monitorCount = 1;

private:
    std::optional<CString> Choose(const SFileChoice& request) {
        lastRequest = request;
        return choice;
    }

    IDesktop* m_previous;
};

/// Keeps the paths that it is asked to play; an empty one is a stop.
class FakeSound : public ISound {
public:
    FakeSound() : m_previous(SetSound(this)) {}
    ~FakeSound() override { SetSound(m_previous); }

    void Play(const CString& path) override { played.push_back(path); }

    CStringArray played;

private:
    ISound* m_previous;
};

/// Keeps warnings and assertion reports. One that the test has not taken by the end fails it.
class WarningLog : public IDiagnostics {
public:
    WarningLog() : m_previous(SetDiagnostics(this)) {}
    ~WarningLog() override;

    void Warn(const CString& message) override;
    /// The warnings so far, one a line.
    std::string Take();

private:
    std::mutex m_mutex;
    std::string m_warnings;
    IDiagnostics* m_previous;
};
