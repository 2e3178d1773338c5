/*
 * Ties the playback page to the main window, the fleet tree and the data store. Page() builds the
 * page on first use and gives it ReadDay, through which it gets its black-box days. After that, a
 * device selected in the tree either turns the page to that device or makes it show a refusal, and
 * store changes are passed on so that the page can check its device again.
 */
#include "kumain/playback/PlaybackFeature.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/playback/PlaybackPage.h"
#include "kumain/sample/SampleBlackBox.h"

namespace {

const bool kRegistered = RegisterFeature<CPlaybackFeature>(EFeatureOrder::kPlayback);

/// Only the sample vehicles have a black box that this host can read.
SBlackBoxDay ReadDay(const CHost& host, const CString& deviceKey, const COleDateTime& midnight) {
    const SDataDeviceInfo* device = CKuDataInfo::GetData()->Devices().GetData(deviceKey);
    const bool isVehicle = device && device->nDvrType != kDvrTypeFixed;
    // An unknown key, a fixed recorder or a host without sample data gives an empty day rather
    // than an error.
    return host.IsSample() && isVehicle ? MakeSampleBlackBoxDay(deviceKey, midnight) : SBlackBoxDay();
}

}  // namespace

CPlaybackPage& CPlaybackFeature::Page() {
    if (!m_page) {
        // std::cref keeps bind_front from copying the host, so the host must outlive the page.
        m_page = new CPlaybackPage(std::bind_front(ReadDay, std::cref(Host())));
    }
    return *m_page;
}

void CPlaybackFeature::AddTo(CMainWindow& window) {
    window.AddPage("Playback_Page", &Page());
    // Only now has the page's search panel given the user a settings file.
    if (Host().IsSample() && !SeedSampleFence()) {
        window.ShowStatus(GetThemeText("Sys_OperationFaild"));
    }
}

void CPlaybackFeature::OnNodeSelected(const SFleetNode& node) {
    const SDataDeviceInfo* device = node.GetDevice();
    // A node without a device leaves the page as it is.
    if (!device) {
        return;
    }
    if (CKuDataInfo::GetData()->GetUserPermission("DvrPlayback", device->strSid)) {
        Page().FollowDevice(device->strSid);
    } else {
        Page().ShowRefusal();
    }
}

void CPlaybackFeature::OnStoreChanged(const StoreChanges& /*changes*/) {
    Page().FollowStore();
}
