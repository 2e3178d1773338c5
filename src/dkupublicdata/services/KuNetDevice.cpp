#include "dkupublicdata/services/KuNetDevice.h"

#include "classlib/File.h"
#include "classlib/Paths.h"

DvrHandle CKuNetDevice::GetDvrHanndle(const CString& deviceKey) {
    return m_transport ? m_transport->GetHandle(deviceKey) : nullptr;
}

int CKuNetDevice::SetCmd_ConfigFile1(DvrHandle recorder, const CString& path) {
    const std::optional<std::string> contents = CFile::ReadAll(path);
    if (!m_transport || !recorder || !contents) {
        return kPushNotSent;
    }
    const CString resolved = ResolvePath(path);
    return m_transport->SendConfigFile(recorder, resolved.Mid(resolved.ReverseFind('/') + 1), *contents);
}

void CKuNetDevice::ServerRestart() {
    if (m_transport) {
        m_transport->RestartVideoService();
    }
}
