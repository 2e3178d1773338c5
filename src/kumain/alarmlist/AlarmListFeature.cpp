/*
 * Shows a page with a table of alarms, which for now are filled in only when the host runs on
 * sample data. `Fill` is the one place that builds rows: it makes the messages, has the converter
 * turn each into a JSON record, filters them by the selected fleet node and adds them to the
 * table. Changes to the store or the settings, and the check box, each lead to a complete refill,
 * so no row is ever updated in place.
 */
#include <QBoxLayout>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTreeWidget>

#include "DKuPublicView/ThemeApiEx.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/frame/Widgets.h"
#include "kumain/sample/SampleAlarms.h"
#include "pavlune/qt/Convert.h"
#include "registry/ClassFactory.h"

namespace {

constexpr int kTimeColumn = 0;

/// Empty for a message that is not reported.
QJsonObject ToRecord(IKuAlarmAnalysis& converter, const AlarmMessage& message) {
    // Zeroed, so that a converter that writes nothing leaves an empty text. That parses to an
    // empty object, which `Fill` leaves out.
    char record[kAlarmRecordCapacity] = {};
    if (const auto* text = std::get_if<CString>(&message)) {
        converter.Analysis(text->GetString(), record);
    } else {
        converter.AnalysisMdvr(&std::get<SMdvrAlarmMessage>(message), record);
    }
    return QJsonDocument::fromJson(record).object();
}

QTreeWidgetItem* MakeRow(const QJsonObject& record) {
    const QString key = record["DvrID"].toString();
    // The recorder may be unknown to the store; its row then shows the key in place of a name.
    const SDataDeviceInfo* device = CKuDataInfo::GetData()->Devices().GetData(FromQt(key));
    const CString type = FromQt(record["AlarmType"].toString());
    // The type is checked first so that a record without one gets an empty cell, not a lookup of
    // the bare prefix "AlarmType_".
    return new QTreeWidgetItem({record["Time"].toString(), device ? ToQt(CDataDeviceInfo::GetName(device)) : key,
                                type.IsEmpty() ? "" : ToQt(GetThemeText("AlarmType_" + type, type)),
                                record["Info"].toString().trimmed()});
}

/// The alarms that the recorders have sent, newest first, in the user's language and units.
class CAlarmListFeature final : public CFeature {
public:
    using CFeature::CFeature;

    void AddTo(CMainWindow& window) override {
        m_table = MakeTable({"Sys_Time", "Host_Recorder", "Sys_Type", "Sys_Info"},
                            Host().IsSample() ? "Host_NoAlarms" : "Host_NotConnected");
        m_table->setObjectName("Alarms");
        m_table->setAccessibleName(ThemeText("Host_Alarms"));
        // The items compare by the text of the column, so the order is right as long as the time's
        // text sorts by time.
        m_table->sortByColumn(kTimeColumn, Qt::DescendingOrder);
        m_table->setSortingEnabled(true);
        m_onlySelected = new QCheckBox(ThemeText("Host_OnlySelected"));
        m_onlySelected->setObjectName("OnlySelected");
        QObject::connect(m_onlySelected, &QCheckBox::toggled, [this] { Fill(); });

        auto* page = new QWidget;
        QVBoxLayout* layout = MakePageLayout(page);
        layout->addWidget(m_onlySelected);
        layout->addWidget(m_table);
        window.AddPage("Host_Alarms", page);
        Fill();
    }

    void OnNodeSelected(const SFleetNode&) override {
        // With the box unchecked the selection has no influence on the rows, so a refill is
        // spared.
        if (m_onlySelected->isChecked()) {
            Fill();
        }
    }
    void OnStoreChanged(const StoreChanges& /*changes*/) override { Fill(); }
    void OnSettingsChanged() override { Fill(); }

private:
    void Fill() {
        // Cleared before the check, so the table ends up empty when there is nothing to fill it
        // with.
        m_table->clear();
        if (!Host().IsSample() || !m_converter) {
            return;
        }
        const SFleetNode selected = Host().Window().GetSelectedNode();
        QList<QTreeWidgetItem*> rows;
        for (const AlarmMessage& message : MakeSampleAlarms(m_start)) {
            const QJsonObject record = ToRecord(*m_converter, message);
            // With the box checked and a vehicle selected, only the alarms whose "DvrID" that node
            // covers remain.
            const bool isWanted = !m_onlySelected->isChecked() || selected.Covers(FromQt(record["DvrID"].toString()));
            if (!record.isEmpty() && isWanted) {
                rows.append(MakeRow(record));
            }
        }
        m_table->addTopLevelItems(rows);
    }

    // Taken once for the life of the feature. Every refill makes the sample alarms from the same
    // start, so their times do not move when the filter or a setting changes.
    const COleDateTime m_start = COleDateTime::GetCurrentTime();
    // Null when the class cannot be created; `Fill` then leaves the table empty.
    CRef<IKuAlarmAnalysis> m_converter = CreateObject<IKuAlarmAnalysis>("CKuAlarmAnalysis");
    QTreeWidget* m_table = nullptr;
    QCheckBox* m_onlySelected = nullptr;
};

// Initializing this constant is what registers the feature; nothing else here refers to the class.
const bool kRegistered = RegisterFeature<CAlarmListFeature>(EFeatureOrder::kAlarmList);

}  // namespace
