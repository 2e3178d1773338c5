#include "dkumorview/include/IKuMainConfigItem.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/liveview/LiveViewPage.h"
#include "kumain/sample/SampleCameras.h"

namespace {

/// The live view, which is also the one tab that the configuration pages ask for.
class CLiveViewFeature final : public CFeature, public IKuMainTabContainer {
public:
    using CFeature::CFeature;

    void AddTo(CMainWindow& window) override {
        m_model.listDevices = [&window](const SFleetNode& node, int count) { return window.ListDevices(node, count); };
        m_page = new CLiveViewPage(m_model);
        window.AddPage("Live_Title", m_page);
    }

    void OnNodeSelected(const SFleetNode& node) override { m_page->ShowNode(node); }
    void OnStoreChanged(const StoreChanges& changes) override {
        const SFleetNode selected = Host().Window().GetSelectedNode();
        if (selected != m_page->GetNode() || changes.empty() || m_model.IsTouchedBy(selected, changes)) {
            m_page->ShowNode(selected);
        }
    }
    void OnSettingsChanged() override { m_page->ApplySettings(); }

    IThemeElement* FindTabElement(CString name) override {
        return name == "MainTab_UserLiveView" ? m_page->GetElement() : nullptr;
    }

private:
    CLiveViewModel m_model{Host().IsSample() ? std::make_unique<CSampleCameras>() : nullptr};
    CLiveViewPage* m_page = nullptr;
};

const bool kRegistered = RegisterFeature<CLiveViewFeature>(EFeatureOrder::kLiveView);

}  // namespace
