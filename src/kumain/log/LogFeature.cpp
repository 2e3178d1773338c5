#include <QBoxLayout>
#include <QTreeWidget>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FChangeType.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/frame/Widgets.h"
#include "kumain/log/LogFile.h"
#include "pavlune/qt/Convert.h"

namespace {

constexpr int kMostShownEntries = 500;

/// Keeps the operation log of whoever is logged in, and shows its latest entries.
class CLogFeature final : public CFeature, private IKuOperationLog {
public:
    using CFeature::CFeature;
    ~CLogFeature() override { CKuDataInfo::GetData()->SetOperationLog(nullptr); }

    void AddTo(CMainWindow& window) override {
        m_path = CDataEnvironment::GetData()->GetPathUser() + kLogFileName;
        m_table = MakeTable({"Sys_Time", "Host_Operation", "Host_Recorder", "Sys_Info"}, "Host_LogEmpty");
        m_table->setObjectName("Operations");
        m_table->setAccessibleName(ThemeText("Host_Log"));
        for (const SLogEntry& entry : ReadLogEntries(m_path, kMostShownEntries)) {
            Show(entry);
        }
        auto* page = new QWidget;
        MakePageLayout(page)->addWidget(m_table);
        window.AddPage("Host_Log", page);
        CKuDataInfo::GetData()->SetOperationLog(this);
    }

private:
    void AddLog(const CString& operation, const SDataDeviceInfo* device, const CString& text, int channel) override {
        const SLogEntry entry = {CFChangeType::FAllChangeType(COleDateTime::GetCurrentTime()), operation,
                                 CDataDeviceInfo::GetName(device), channel, text};
        Show(entry);
        if (!AppendLogEntry(m_path, entry)) {
            Host().Window().ShowStatus(GetThemeText("Sys_OperationFaild") + " " + GetThemeText("Host_LogNotSaved"));
        }
    }

    void Show(const SLogEntry& entry) {
        CString recorder = entry.recorder;
        if (entry.channel >= 0) {
            recorder += FormatText(", %s %d", GetThemeText("Sys_Channel"), std::int64_t{entry.channel} + 1);
        }
        const CString operation = GetThemeText("LogType_" + entry.operation, entry.operation);
        m_table->insertTopLevelItem(
            0, new QTreeWidgetItem({ToQt(entry.time), ToQt(operation), ToQt(recorder), ToQt(entry.text)}));
        delete m_table->takeTopLevelItem(kMostShownEntries);
    }

    CString m_path;
    QTreeWidget* m_table = nullptr;
};

const bool kRegistered = RegisterFeature<CLogFeature>(EFeatureOrder::kOperationLog);

}  // namespace
