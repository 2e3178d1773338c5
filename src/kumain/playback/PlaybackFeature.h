#pragma once

#include "kumain/frame/Feature.h"

class CPlaybackPage;

/// The playback page, which follows the fleet tree. Other features reach it with `Host().Find<CPlaybackFeature>()`.
class CPlaybackFeature final : public CFeature {
public:
    using CFeature::CFeature;

    /// From any feature's `AddTo` on. The main window owns it.
    CPlaybackPage& Page();

    void AddTo(CMainWindow& window) override;
    void OnNodeSelected(const SFleetNode& node) override;
    void OnStoreChanged(const StoreChanges& changes) override;

private:
    CPlaybackPage* m_page = nullptr;
};
