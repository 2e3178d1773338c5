/*
 * Records operations for as long as the feature lives: each entry goes to the top of a table and
 * to the end of the user's log file. The constructor signs the object up as the operation log, but
 * the path and the table exist only after `AddTo`, which also fills the table from the file.
 * Refused logins take a way of their own, straight to the file of the user who tried, without
 * touching the table.
 */
#include <QBoxLayout>
#include <QTreeWidget>

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FChangeType.h"
#include "dkupublicdata/users/Login.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/frame/Widgets.h"
#include "kumain/log/LogFile.h"
#include "pavlune/qt/Convert.h"

namespace {

constexpr int kMostShownEntries = 500;

/// Keeps the operation log of whoever is logged in, and shows its latest entries. A login that is refused for want of
/// the right goes to the log of the user who tried.
class CLogFeature final : public CFeature, private IKuOperationLog {
public:
    explicit CLogFeature(CHost& host) : CFeature(host) { CKuDataInfo::GetData()->SetOperationLog(this); }
    // Signing off here keeps the shared data from calling a log that has been destroyed.
    ~CLogFeature() override { CKuDataInfo::GetData()->SetOperationLog(nullptr); }

    void AddTo(CMainWindow& window) override {
        m_path = CDataEnvironment::GetData()->GetPathUser() + kLogFileName;
        m_table = MakeTable({"Sys_Time", "Host_Operation", "Host_Recorder", "Sys_Info"}, "Host_LogEmpty");
        m_table->setObjectName("Operations");
        m_table->setAccessibleName(ThemeText("Host_Log"));
        // The entries come oldest first and `Show` puts each one on top, so the newest ends up in
        // the first row.
        for (const SLogEntry& entry : ReadLogEntries(m_path, kMostShownEntries)) {
            Show(entry);
        }
        auto* page = new QWidget;
        MakePageLayout(page)->addWidget(m_table);
        window.AddPage("Host_Log", page);
    }

private:
    void AddLog(const CString& operation, const SDataDeviceInfo* device, const CString& text, int channel) override {
        // Before the window is made nobody has logged in, so there is no log of theirs.
        if (!m_table) {
            return;
        }
        const SLogEntry entry = {Now(), operation, CDataDeviceInfo::GetName(device), channel, text};
        // The entry is shown before it is written, so it appears in the table even if saving
        // fails; the status line then reports that.
        Show(entry);
        if (!AppendLogEntry(m_path, entry)) {
            Host().Window().ShowStatus(GetThemeText("Sys_OperationFaild") + " " + GetThemeText("Host_LogNotSaved"));
        }
    }

    void AddRefusedLogin(const SLogin& login) override {
        // `m_path` will not do here, as it belongs to whoever is logged in. The folder is worked
        // out from the login and created for its owner if need be.
        const CString folder = CDataEnvironment::GetData()->GetPathUser(login);
        const SLogEntry entry = {Now(), kLoginRight, "", -1, GetThemeText("Host_LoginRefused")};
        if (!CFile::CreateFolder(folder, EFileAccess::kOwnerOnly) || !AppendLogEntry(folder + kLogFileName, entry)) {
            // A failure is only traced, since it concerns another user's log and not the table on
            // screen.
            TRACE("the refused login could not be logged");
        }
    }

    static CString Now() { return CFChangeType::FAllChangeType(COleDateTime::GetCurrentTime()); }

    void Show(const SLogEntry& entry) {
        CString recorder = entry.recorder;
        // Channels count from 0 in the entry and from 1 on screen, so 0 is shown as 1; -1 means
        // that no channel was involved and adds nothing.
        if (entry.channel >= 0) {
            recorder += FormatText(", %s %d", GetThemeText("Sys_Channel"), std::int64_t{entry.channel} + 1);
        }
        // The file keeps the operation's key and the text is looked up on showing, so old entries
        // follow the current language.
        const CString operation = GetThemeText("LogType_" + entry.operation, entry.operation);
        m_table->insertTopLevelItem(
            0, new QTreeWidgetItem({ToQt(entry.time), ToQt(operation), ToQt(recorder), ToQt(entry.text)}));
        // With 501 rows, index 500 is the oldest one, which is taken out and deleted. With fewer
        // rows Qt returns null, and deleting that does nothing.
        delete m_table->takeTopLevelItem(kMostShownEntries);
    }

    CString m_path;
    QTreeWidget* m_table = nullptr;
};

const bool kRegistered = RegisterFeature<CLogFeature>(EFeatureOrder::kOperationLog);

}  // namespace
