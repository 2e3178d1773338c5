/*
 * Plays the part of recorders by writing each file sent to a folder named after the device key. A
 * caller first gets a handle, which is the address of a key kept in the set, and the send method
 * turns it back into that key.
 */
#include "kumain/sample/SampleRecorders.h"

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "dkupublicdata/files/FolderName.h"
#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

constexpr int kTransferMilliseconds = 120;

/// A name that stays in the folder that it is joined to, whether "/" or "\\" separates.
bool IsPlainFileName(const CString& name) {
    // The explicit length 3 keeps the NUL in the search set; without it the view would end before
    // that byte.
    return !name.IsEmpty() && name != "." && name != ".." &&
           name.Str().find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

CString CSampleRecorders::GetFolder(const CString& deviceKey) {
    return CDataEnvironment::GetData()->GetPathConfigMain() + "recorders.sample/" + ToFolderName(deviceKey) + "/";
}

DvrHandle CSampleRecorders::GetHandle(const CString& deviceKey) {
    if (deviceKey == kSampleOfflineRecorder) {
        return nullptr;
    }
    const std::lock_guard lock(m_mutex);
    // Elements of a std::set do not move, so a handle stays valid while others connect, and an
    // equal key yields the same handle.
    return const_cast<CString*>(&*m_connected.insert(deviceKey).first);
}

int CSampleRecorders::SendConfigFile(DvrHandle recorder, const CString& name, std::string_view contents) {
    const CString& key = *static_cast<const CString*>(recorder);
    if (!IsPlainFileName(name)) {
        return kSampleBadNameCode;
    }
    System().Sleep(kTransferMilliseconds);
    // Refused after the delay but before the first write, so the folder stays unchanged.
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
