#pragma once

#include <string_view>

#include "classlib/CString.h"
#include "dkupublicdata/records/Subjects.h"

/// A connected recorder, as its transport knows it.
using DvrHandle = void*;

inline constexpr int kPushSucceeded = 1;
/// The result of a push that never reached the recorder. Every other result is a recorder's error code.
inline constexpr int kPushNotSent = 0;

/// The way to the recorders, which the host supplies. Its first two operations are called on a worker thread.
class IRecorderTransport {
public:
    virtual ~IRecorderTransport() = default;

    /// Null when the recorder is not connected.
    virtual DvrHandle GetHandle(const CString& deviceKey) = 0;
    /// `kPushSucceeded` or the recorder's error code. The name is what follows the last "/" or "\\" of the file's path,
    /// and may still be empty, "." or "..", which a recorder should refuse.
    virtual int SendConfigFile(DvrHandle recorder, const CString& name, std::string_view contents) = 0;
    virtual void RestartVideoService() = 0;
};

/// Commands to recorders. The host owns the object and hands it to the windows that need it.
class CKuNetDevice : public CFMessageSubject {
public:
    /// The transport is not owned. Without one no recorder has a handle.
    explicit CKuNetDevice(IRecorderTransport* transport = nullptr) : m_transport(transport) {}

    /// Null when the recorder cannot be reached.
    DvrHandle GetDvrHanndle(const CString& deviceKey);
    /// `kPushSucceeded`, the recorder's error code, or `kPushNotSent` without a handle or a readable file.
    int SetCmd_ConfigFile1(DvrHandle recorder, const CString& path);
    void ServerRestart();

private:
    IRecorderTransport* m_transport;
};
