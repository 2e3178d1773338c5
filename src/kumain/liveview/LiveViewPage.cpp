#include "kumain/liveview/LiveViewPage.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "DKuPublicView/LayoutCaption.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/include/IUserColorPlan.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "kumain/frame/Widgets.h"
#include "kumain/liveview/Layouts.h"
#include "kumain/liveview/VideoWall.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/PanelHost.h"
#include "registry/DVRObject.h"

namespace {

class CUserLiveViewMain final : public CDVRObject<CUserLiveViewMain, CThemeControlBase>, public IUserLiveViewMain {
public:
    /// Takes ownership of the wall.
    void Attach(CVideoWall* wall, IVideoView& view) {
        CElementPeer::Attach(*this, wall);
        SetName("VideoWall");
        m_view = &view;
    }

    IVideoView* GetVideoView() override { return m_view; }

private:
    IVideoView* m_view = nullptr;
};

CPanelHost* MakeElement(CVideoWall* wall, IVideoView& view) {
    auto* element = new CUserLiveViewMain;
    element->Attach(wall, view);
    return new CPanelHost(CRef<IThemeElement>::Adopt(element));
}

/// Empty when the layout is sound.
CString FindFault(const SMultiScreenInfo& layout) {
    if (CString(layout.strName).Trim().IsEmpty()) {
        return FormatText("%s %s", GetThemeText("Sys_CannotNull"), GetThemeText("Sys_Name"));
    }
    if (layout.nWndCount < 1 || layout.nWndCount > GetLargestLayout()) {
        return FormatText(GetThemeText("Live_WrongCount"), GetLargestLayout());
    }
    return {};
}

}  // namespace

CLiveViewPage::CLiveViewPage(CLiveViewModel& model)
    : m_model(model),
      m_walls{new CVideoWall(model)},
      m_element(MakeElement(m_walls.front(), model.GetVideoView())),
      m_layouts(new QComboBox),
      m_hint(MakeHint()) {
    m_hint->setObjectName("LiveHint");
    m_layouts->setObjectName("Layouts");
    m_layouts->setAccessibleName(ThemeText("Live_Layout"));
    m_layouts->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_layouts, &QComboBox::activated, this, [this] { UseLayout(m_layouts->currentData().toInt()); });
    auto* add = new QPushButton(ThemeText("Live_NewLayout"));
    add->setObjectName("NewLayout");
    connect(add, &QPushButton::clicked, this, &CLiveViewPage::AddLayout);

    auto* controls = new QGridLayout;
    controls->addWidget(MakeHeading("Live_Layout"), 0, 0, 1, 3);
    controls->addWidget(m_layouts, 1, 0);
    controls->addWidget(add, 1, 1);
    controls->addWidget(m_hint, 2, 0, 1, 3, Qt::AlignTop);
    controls->addWidget(MakeHeading("Live_Picture"), 0, 3);
    controls->addWidget(MakeColorPanel(), 1, 3, 2, 1);
    controls->setColumnStretch(2, 1);
    controls->setColumnStretch(3, 2);
    QVBoxLayout* layout = MakePageLayout(this);
    layout->addWidget(m_element, 1);
    layout->addLayout(controls);

    m_model.onChanged = [this] {
        for (CVideoWall* wall : m_walls) {
            if (wall) {
                wall->update();
            }
        }
    };
    ApplySettings();
}

CLiveViewPage::~CLiveViewPage() {
    m_model.onChanged = [] {};
}

QWidget* CLiveViewPage::MakeColorPanel() {
    auto* host = new CPanelHost("UserColorPlan");
    if (auto* panel = host->As<IUserColorPlan>()) {
        panel->SetVideo(&m_model, &m_model.GetVideoView());
    }
    return host;
}

IThemeElement* CLiveViewPage::GetElement() const {
    return m_element->As<IThemeElement>();
}

void CLiveViewPage::ShowNode(const SFleetNode& node) {
    m_node = node;
    Refresh();
}

void CLiveViewPage::ApplySettings() {
    if (const std::vector<int> counts = ReadMonitorWindowCounts(); counts != m_storedCounts) {
        m_windowCounts = m_storedCounts = counts;
        OpenOtherMonitors();
        UseLayout(counts.front());
    }
}

void CLiveViewPage::OpenOtherMonitors() {
    qDeleteAll(m_walls.begin() + 1, m_walls.end());
    m_walls.resize(1);
    for (int monitor = 1; monitor < std::ssize(m_windowCounts); ++monitor) {
        CVideoWall* wall = m_walls.emplace_back(m_windowCounts[monitor] > 0 ? new CVideoWall(m_model, this) : nullptr);
        if (wall) {
            wall->setObjectName(QString("Monitor%1").arg(monitor));
            wall->setWindowFlag(Qt::Window);
            wall->setWindowTitle(ToQt(FormatText(GetThemeText("Live_Monitor"), monitor + 1)));
            if (const QScreen* screen = QGuiApplication::screens().value(monitor)) {
                wall->setGeometry(screen->availableGeometry());
            }
            wall->setAttribute(Qt::WA_ShowWithoutActivating);
            wall->showMaximized();
        }
    }
}

void CLiveViewPage::AddLayout() {
    const auto dialog = CreateThemeWindow<IDlgSetMultiScreen>("CDlgSetMultiScreen");
    if (SMultiScreenInfo added; dialog && dialog->ShowModal(this, &added) == kConfirmed) {
        UseLayout(added.nWndCount);
    }
}

int CLiveViewPage::OnMultiScreenInfo(SMultiScreenInfo* info) {
    const CString fault = FindFault(*info);
    if (!fault.IsEmpty() || !WriteLayout(*info)) {
        ShowThemeMessageBox(fault.IsEmpty() ? GetThemeText("Sys_OperationFaild") : fault);
        return 0;
    }
    const std::unique_ptr<SMultiScreenInfo> accepted(info);
    return 1;
}

void CLiveViewPage::UseLayout(int windowCount) {
    m_windowCounts.front() = windowCount;
    ListLayouts();
    Refresh();
}

void CLiveViewPage::ListLayouts() {
    const std::vector<SMultiScreenInfo> layouts = ReadLayouts();
    m_model.SetLayouts(layouts);
    m_layouts->clear();
    for (const SMultiScreenInfo& layout : layouts) {
        const CString count = GetLayoutCaption(layout.nWndCount);
        m_layouts->addItem(ToQt(layout.strName.IsEmpty() ? count : FormatText("%s (%s)", layout.strName, count)),
                           layout.nWndCount);
    }
    m_layouts->setCurrentIndex(m_layouts->findData(m_windowCounts.front()));
}

void CLiveViewPage::Refresh() {
    int total = 0;
    for (std::size_t monitor = 0; monitor < m_walls.size(); ++monitor) {
        if (m_walls[monitor]) {
            m_walls[monitor]->SetWindows(total, m_windowCounts[monitor]);
            total += m_windowCounts[monitor];
        }
    }

    if (!CKuDataInfo::GetData()->GetUserPermission("DvrOpenVideoLiveView", "")) {
        m_model.CloseAll();
        m_hint->setText(ThemeText("Sys_NoPermission"));
    } else if (m_node.kind == kNodeNone && CDataEnvironment::GetData()->GetIniData("LiveView", "AutoOpen", 0) != 1) {
        m_model.CloseAll();
        m_hint->setText(ThemeText("Live_SelectHint"));
    } else {
        m_model.Open(m_node, total);
        m_hint->setText(ThemeText(m_model.GetCameras() ? "Live_SampleHint" : "Live_NotConnected"));
    }
}
