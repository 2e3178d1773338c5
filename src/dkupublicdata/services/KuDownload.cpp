/*
 * Answers a running download's questions about its target file and folder, marking the item failed
 * when the folder cannot be created.
 */
#include "dkupublicdata/services/KuDownload.h"

int CKuDownloadItem::IKuDownload_Msg_RecordIsCover(CString path) {
    return !CFile::Exists(path);
}

int CKuDownloadItem::IKuDownload_Msg_DirWrongIsChange(CString folder) {
    if (CFile::CreateFolder(folder)) {
        return 1;
    }
    m_state = kDownloadFailed;
    return 0;
}
