#include "kumain/sample/SampleRecorders.h"

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "dkupublicdata/files/FolderName.h"
#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

constexpr int kTransferMilliseconds = 120;

}  // namespace

CString CSampleRecorders::GetFolder(const CString& deviceKey) {
    return CDataEnvironment::GetData()->GetPathConfigMain() + "recorders.sample/" + ToFolderName(deviceKey) + "/";
}

DvrHandle CSampleRecorders::GetHandle(const CString& deviceKey) {
    if (deviceKey == kSampleOfflineRecorder) {
        return nullptr;
    }
    const std::lock_guard lock(m_mutex);
    return const_cast<CString*>(&*m_connected.insert(deviceKey).first);
}

int CSampleRecorders::SendConfigFile(DvrHandle recorder, const CString& name, std::string_view contents) {
    const CString& key = *static_cast<const CString*>(recorder);
    System().Sleep(kTransferMilliseconds);
    if (key == kSampleRefusingRecorder) {
        return kSampleRefusalCode;
    }
    const CString folder = GetFolder(key);
    return CFile::CreateFolder(folder, EFileAccess::kOwnerOnly) &&
                   CFile::Replace(folder + name, contents, EFileAccess::kOwnerOnly)
               ? kPushSucceeded
               : kPushNotSent;
}

void CSampleRecorders::RestartVideoService() {
    TRACE("the sample recorders have no video service to restart");
}
