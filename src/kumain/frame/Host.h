#pragma once

#include <QTimer>

#include "dkupublicdata/services/KuNetDevice.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "kumain/frame/Feature.h"

enum class EHostData { kReal, kSample };

/// The features and what they share. It needs the plug-in loaded and the data library open for as long as it lives.
/// It observes the store and saves it after each announced change, in the background.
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

    /// Has the store written in the background and the tree and the features follow it: the announced changes, or
    /// with none the whole store. Call it after a window that changes the store without announcing it. When the write
    /// fails, the user is told, and the next one tries again.
    void SaveStore();
    /// Saves at once what has been announced and not saved yet.
    void SaveAnnouncedChanges();
    /// Reads the store's file again, once it could not be read, and has the tree and the features show it.
    void ReadStoreAgain();
    /// Writes what is still to be written and waits for it. True when no change is left unsaved, also when the
    /// database cannot be written but nothing was changed.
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
    /// Has the tree and the features follow the notices, or with none the whole store.
    void ShowStore(const StoreChanges& changes);
    /// Once the writer is done, shows how it went.
    void FollowWriter();

    EHostData m_data;
    CKuNetDevice m_recorders;
    /// Runs while announced changes wait, so that a burst of them is saved once.
    QTimer m_saveTimer;
    /// Those announced since the last save.
    StoreChanges m_changes;
    /// Runs while the store is being written.
    QTimer m_writerWatch;
    std::vector<std::unique_ptr<CFeature>> m_features;
    std::unique_ptr<CMainWindow> m_window;
};
