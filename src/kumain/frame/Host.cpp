/*
 * Owns the features and the main window, and carries store changes to them and to the disk. Each
 * notice is queued and starts a timer; `SaveStore` then begins a background write and hands the
 * queue to the window and the features. A second timer polls the writer until it is done and
 * reports the outcome. Everything runs on the event loop, so the timers need one.
 */
#include "kumain/frame/Host.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/DataLibrary.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/sample/SampleFleet.h"

namespace {

constexpr const char* kSampleSection = "Sample";
constexpr const char* kSeededKey = "Seeded";
/// How soon the window says whether a change has been saved.
constexpr int kWriterWatchMilliseconds = 10;

CKuDataInfo& Store() {
    return *CKuDataInfo::GetData();
}

}  // namespace

CHost::CHost(EHostData data) : m_data(data) {
    // The timer keeps Qt's default interval of 0 and fires when control returns to the event loop.
    // Three notices from one operation therefore make three queue entries but one save.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.callOnTimeout([this] { SaveStore(); });
    m_writerWatch.setInterval(kWriterWatchMilliseconds);
    m_writerWatch.callOnTimeout([this] { FollowWriter(); });
    // Observing begins before the features are made, so a change announced while one is being
    // built is queued too.
    Store().AddObject(this);
    m_features = MakeFeatures(*this);
}

CHost::~CHost() {
    Store().DelObject(this);
}

bool CHost::SeedSample() {
    CDataEnvironment& settings = *CDataEnvironment::GetData();
    if (!IsSample() || settings.GetIniData(kSampleSection, kSeededKey, 0)) {
        return true;
    }
    bool seeded = SeedSampleFleet();
    for (const auto& feature : m_features) {
        // After the first failure the remaining features are not asked any more.
        seeded = seeded && feature->SeedSample();
    }
    // The mark is set last, and only once the store has been written, so a run that fails earlier
    // is repeated at the next start.
    return seeded && Store().WriteData() && settings.SetIniDataUser(kSampleSection, kSeededKey, 1);
}

CMainWindow& CHost::CreateWindow() {
    m_window = std::make_unique<CMainWindow>(*this);
    for (const auto& feature : m_features) {
        feature->AddTo(*m_window);
    }
    m_window->Complete();
    return *m_window;
}

int CHost::DataChange(EKuDataType type, EKuDataCmdType cmd, CString key) {
    m_changes.push_back({type, cmd, std::move(key)});
    m_saveTimer.start();
    return 1;
}

void CHost::SaveStore() {
    m_saveTimer.stop();
    Store().WriteDataInBackground();
    m_writerWatch.start();
    // The queue is emptied before anyone is told. A notice announced during the round goes into
    // the fresh queue and starts the timer again, and does not alter the list being walked.
    ShowStore(std::exchange(m_changes, {}));
}

void CHost::ShowStore(const StoreChanges& changes) {
    // Before the window exists the notices are dropped here, though the store has been written.
    if (m_window) {
        m_window->ShowStore(changes);
        for (const auto& feature : m_features) {
            feature->OnStoreChanged(changes);
        }
    }
}

void CHost::FollowWriter() {
    const CKuDataInfo::EWriteState state = Store().GetWriteState();
    if (state == CKuDataInfo::EWriteState::kWriting) {
        return;
    }
    // The watch stops before the message box opens; otherwise a box that runs an event loop would
    // let it tick again and report the same failure twice.
    m_writerWatch.stop();
    const bool isWritten = state == CKuDataInfo::EWriteState::kWritten;
    if (m_window) {
        m_window->ShowSaved(isWritten);
    }
    if (!isWritten) {
        const CString store = CKuDataInfo::GetFilePath();
        const bool isReadOnly = GetFileProblem(store) == EFileProblem::kReadOnly;
        ShowThemeMessageBox(
            GetThemeText("Sys_OperationFaild") + "\n" +
            (isReadOnly ? GetThemeText("Host_FilesReadOnly") + "\n\n" + store : GetThemeText("Host_StoreNotSaved")));
    }
}

void CHost::SaveAnnouncedChanges() {
    // A running timer is the sign that notices are waiting.
    if (m_saveTimer.isActive()) {
        SaveStore();
    }
}

void CHost::ReadStoreAgain() {
    // Waiting notices and their save are dropped because the records are about to be read anew,
    // and the empty list below refreshes everything.
    m_saveTimer.stop();
    m_changes.clear();
    Store().ReadData();
    ShowStore({});
}

bool CHost::RetryFailedSave() {
    // The watch is stopped so that a background failure is not reported as well; the caller learns
    // the outcome from the result.
    m_writerWatch.stop();
    return Store().WriteData() || !Store().HasUnsavedChanges();
}

void CHost::NotifyNodeSelected(const SFleetNode& node) {
    for (const auto& feature : m_features) {
        feature->OnNodeSelected(node);
    }
}

void CHost::NotifySettingsChanged() {
    for (const auto& feature : m_features) {
        feature->OnSettingsChanged();
    }
}

void CHost::Log(const CString& operation, const SDataDeviceInfo* device, const CString& text) {
    constexpr int kNoChannel = -1;
    if (IKuOperationLog* log = Store().GetOperationLog()) {
        log->AddLog(operation, device, text, kNoChannel);
    }
}
