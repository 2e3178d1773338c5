#pragma once

#include <QTimer>

#include "dkupublicdata/services/KuNetDevice.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "kumain/frame/Feature.h"

enum class EHostData { kReal, kSample };

/// The features and what they share. It needs the plug-in loaded and the data library open for as long as it lives.
/// It observes the store and saves it after each announced change.
class CHost final : private CKuDataInfoObserver {
public:
    explicit CHost(EHostData data);
    ~CHost() override;

    /// Without sample data nothing is made up and no recorder is connected.
    bool IsSample() const { return m_data == EHostData::kSample; }
    /// Fills a sample folder that has not been filled yet. False when it could not be written.
    [[nodiscard]] bool SeedSample();

    /// Builds the main window for whoever has logged in, without showing it. Call it once.
    CMainWindow& CreateWindow();
    /// Valid from the features' `AddTo` on.
    CMainWindow& Window() const { return *m_window; }

    /// The feature that is a `Feature`, which may be any of its bases; null when there is none.
    template <class Feature>
    Feature* Find() const {
        for (const auto& feature : m_features) {
            if (auto* found = dynamic_cast<Feature*>(feature.get())) {
                return found;
            }
        }
        return nullptr;
    }

    /// Writes the store and has the tree and the features follow it. Call it after a window that changes the store
    /// without announcing it. False when the write failed, which the user has then been told.
    bool SaveStore();
    /// Saves at once what has been announced and not saved yet.
    void SaveAnnouncedChanges();
    /// Tries again what an earlier save could not write. True when the file now holds everything.
    bool RetryFailedSave();

    void NotifyNodeSelected(const SFleetNode& node);
    void NotifySettingsChanged();

    /// The way to the recorders. None can be reached until a feature connects a transport, which it keeps owning.
    CKuNetDevice& Recorders() { return m_recorders; }
    void ConnectRecorders(IRecorderTransport* transport) { m_recorders = CKuNetDevice(transport); }

    /// Enters an operation of `kOperationTypeKeys` in the operation log.
    void Log(const CString& operation, const SDataDeviceInfo* device = nullptr, const CString& text = {});

private:
    int DataChange(EKuDataType type, EKuDataCmdType cmd, CString key) override;

    EHostData m_data;
    CKuNetDevice m_recorders;
    /// Runs while announced changes wait, so that a burst of them is saved once.
    QTimer m_saveTimer;
    bool m_isSaved = true;
    std::vector<std::unique_ptr<CFeature>> m_features;
    std::unique_ptr<CMainWindow> m_window;
};
