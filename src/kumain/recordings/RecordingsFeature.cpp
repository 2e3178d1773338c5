#include <optional>

#include <QLabel>
#include <QVBoxLayout>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IKuDlgDownload.h"
#include "dkumorview/include/IUserPlaybackTrainInfo.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/frame/Widgets.h"
#include "kumain/playback/PlaybackFeature.h"
#include "kumain/playback/PlaybackPage.h"
#include "kumain/recordings/ChoiceTexts.h"
#include "kumain/recordings/RecordingsPage.h"
#include "kumain/sample/SampleDownloads.h"
#include "kumain/sample/SampleFleet.h"
#include "kumain/sample/SampleRecordings.h"
#include "pavlune/qt/PanelHost.h"

namespace {

/// The recordings page, the downloads, and the train data beside the playback.
class CRecordingsFeature final : public CFeature, private IRecordingsActions {
public:
    using CFeature::CFeature;

    void AddTo(CMainWindow& window) override {
        if (Host().IsSample()) {
            m_sampleDownloads.emplace(m_downloads);
        }
        m_page = new CRecordingsPage(*this, Host().IsSample() ? &m_sampleSearch : nullptr);
        window.AddPage("Recordings_Page", m_page, [this] { FollowSelection(); });
        window.AddCommand({EMenu::kRecordings, "Recordings_Search",
                           [this](const SFleetNode&) { Host().Window().ShowPage(m_page); }, HasDevice});
        window.AddCommand({EMenu::kRecordings, "Recordings_Downloads", [this](const SFleetNode&) { ShowDownloads(); }});
        AddTrainData();
    }

    void OnNodeSelected(const SFleetNode&) override { FollowSelection(); }
    void OnStoreChanged(const StoreChanges& /*changes*/) override { FollowSelection(); }

private:
    CPlaybackPage& Playback() const { return Host().Find<CPlaybackFeature>()->Page(); }
    bool IsTrain(const CString& deviceKey) const { return Host().IsSample() && IsSampleTrain(deviceKey); }

    void FollowSelection() {
        if (m_page && Host().Window().IsPageInFront(m_page)) {
            const SFleetNode node = Host().Window().GetSelectedNode();
            m_page->Follow(node, HasDevice(node) && IsTrain(node.GetDevice()->strSid));
        }
    }

    void AddTrainData() {
        auto* tab = new QWidget;
        auto* host = new CPanelHost("UserPlaybackTrainInfo");
        QLabel* hint = MakeHint(ThemeText("Recordings_NoTrain"));
        auto* layout = new QVBoxLayout(tab);
        layout->addWidget(hint);
        layout->addWidget(host);
        layout->addStretch();
        Playback().AddSidePanel("Recordings_TrainData", tab);

        if (auto* overlay = host->As<IUserPlaybackTrainInfo>()) {
            Playback().AddListener([this, overlay, hint] {
                const CString& key = Playback().GetDeviceKey();
                hint->setVisible(!IsTrain(key));
                if (IsTrain(key)) {
                    overlay->OnPlaybackData(kPlaybackDataTrain, MakeSampleTrainRecord(key, Playback().GetPosition()));
                } else {
                    overlay->OnPlaybackState(0, kPlaybackStopped);
                }
            });
        }
    }

    COleDateTime LoadDay(const SDataDeviceInfo& device, const COleDateTime& day) override {
        Playback().ShowDay(device.strSid, day.GetYear(), day.GetMonth(), day.GetDay());
        return Playback().GetPosition();
    }

    void ShowPlayback() override { Host().Window().ShowPage(&Playback()); }

    CString Download(const SDataDeviceInfo& device, const COleDateTime& day) override {
        const CString name = device.pParent ? device.pParent->strName : device.strName;
        const auto dialog = CreateThemeWindow<IKuDlgDvrPlaybackConfig>("CKuDlgDvrPlaybackConfig");
        if (!dialog || !dialog->Show(device.nChannelCount, 1, 1, device.nDvrType != kDvrTypeFixed)) {
            return {};
        }
        SDvrPlaybackConfig choice;
        dialog->GetSettings(&choice);
        if (m_sampleDownloads) {
            const int channelCount = static_cast<int>(choice.Channels.size());
            m_sampleDownloads->Add(name, day, channelCount + choice.DownloadBlackFile + choice.DownloadLogFile);
        }
        return DescribeDownload(choice);
    }

    void ShowDownloads() override {
        if (m_sampleDownloads) {
            m_sampleDownloads->Start();
        }
        if (const auto dialog = CreateThemeWindow<IKuDlgDownload>("CKuDlgDownload")) {
            dialog->Show(&m_downloads);
        }
    }

    CSampleRecordingSearch m_sampleSearch;
    CKuDownloadItemManager m_downloads;
    std::optional<CSampleDownloads> m_sampleDownloads;
    CRecordingsPage* m_page = nullptr;
};

const bool kRegistered = RegisterFeature<CRecordingsFeature>(EFeatureOrder::kRecordings);

}  // namespace
