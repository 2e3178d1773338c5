/*
 * Sends commands to recorders through the host's transport, and does without one by returning
 * null, kPushNotSent or nothing.
 */
#include "dkupublicdata/services/KuNetDevice.h"

#include "classlib/File.h"

DvrHandle CKuNetDevice::GetDvrHanndle(const CString& deviceKey) {
    return m_transport ? m_transport->GetHandle(deviceKey) : nullptr;
}

int CKuNetDevice::SetCmd_ConfigFile1(DvrHandle recorder, const CString& path) {
    const std::optional<std::string> contents = CFile::ReadAll(path);
    if (!m_transport || !recorder || !contents) {
        return kPushNotSent;
    }
    // A Linux name may hold a backslash, which a recorder may take for a separator.
    const std::size_t separator = path.Str().find_last_of("/\\");
    // Keeps what follows the last separator of either kind: "cfg/a\b.ini" gives "b.ini". A path
    // that ends in a separator gives an empty name.
    const CString name = separator == std::string::npos ? path : path.Mid(static_cast<int>(separator) + 1);
    return m_transport->SendConfigFile(recorder, name, *contents);
}

void CKuNetDevice::ServerRestart() {
    if (m_transport) {
        m_transport->RestartVideoService();
    }
}
