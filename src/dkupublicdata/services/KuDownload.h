#pragma once

#include <deque>

#include "dkupublicdata/records/BaseDataInfo.h"

// The queue of recording downloads. Whoever fetches the recordings updates it, on the user-interface thread.

enum EKuDownloadStateType : int {
    kDownloadWaiting = 1,
    kDownloadFailed = 2,
    kDownloadRunning = 3,
    kDownloadComplete = 4,
};

/// What a running download asks of its item.
class IKuDownload_Msg {
public:
    virtual ~IKuDownload_Msg() = default;

    /// Nonzero when the recording may be written to this file.
    virtual int IKuDownload_Msg_RecordIsCover(CString path) = 0;
    /// The folder cannot be used. Nonzero when that has been put right and the download may go on.
    virtual int IKuDownload_Msg_DirWrongIsChange(CString folder) = 0;
};

/// One download, with an entry for each of its files.
class CKuDownloadItem : public CBaseDataInfo<SKuDownload>, public IKuDownload_Msg {
public:
    explicit CKuDownloadItem(const CString& name = {}) : m_name(name) {}

    CString GetName() const { return m_name; }
    EKuDownloadStateType GetState() const { return m_state; }
    void SetState(EKuDownloadStateType state) { m_state = state; }

    /// Never allows an existing file to be replaced.
    int IKuDownload_Msg_RecordIsCover(CString path) override;
    /// Tries to create the folder; if that fails, so does the download.
    int IKuDownload_Msg_DirWrongIsChange(CString folder) override;

private:
    CString m_name;
    EKuDownloadStateType m_state = kDownloadWaiting;
};

/// Refers to one entry of a download item and owns neither.
class CKuDownload {
public:
    CKuDownload(CKuDownloadItem* item, int index) : m_item(item), m_record(item->GetDataByIndex(index)) {}

    CKuDownloadItem* GetItem() const { return m_item; }
    /// The entry's id; -1 when the item had none at that position.
    int GetId() const { return m_record ? m_record->nId : -1; }

private:
    CKuDownloadItem* m_item;
    const SKuDownload* m_record;
};

/// The host owns the object and hands it to the download list.
class CKuDownloadItemManager {
public:
    /// Appends a waiting item, which lives as long as the manager.
    CKuDownloadItem* AddDownloadItem(const CString& name) { return &m_items.emplace_back(name); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    /// Null outside 0 to count - 1.
    CKuDownloadItem* GetDownloadItem(int index) { return index >= 0 && index < GetCount() ? &m_items[index] : nullptr; }

private:
    std::deque<CKuDownloadItem> m_items;
};
