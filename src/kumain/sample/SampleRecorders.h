#pragma once

#include <mutex>
#include <set>

#include "dkupublicdata/services/KuNetDevice.h"

/// Two recorders of the sample fleet that take no file: one cannot be reached, the other answers an error code.
inline constexpr const char* kSampleOfflineRecorder = "MR1104";
inline constexpr const char* kSampleRefusingRecorder = "MR1107";
inline constexpr int kSampleRefusalCode = 5;
/// What every sample recorder answers to a name that is empty, "." or "..", or has a separator or a NUL byte.
inline constexpr int kSampleBadNameCode = 6;

/// Simulated recorders, one for any key. Each keeps the files that it is sent in a folder of its own, and writes
/// nowhere else.
class CSampleRecorders final : public IRecorderTransport {
public:
    /// Below "recorders.sample" in the configuration folder; it ends with a separator.
    static CString GetFolder(const CString& deviceKey);

    DvrHandle GetHandle(const CString& deviceKey) override;
    int SendConfigFile(DvrHandle recorder, const CString& name, std::string_view contents) override;
    void RestartVideoService() override;

private:
    std::mutex m_mutex;
    /// A handle is the address of one of these keys.
    std::set<CString> m_connected;
};
