#include "kumain/frame/FleetPane.h"

#include <QBoxLayout>
#include <QLabel>

#include "DKuPublicView/IUserTreeSelect.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "kumain/frame/Widgets.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/PanelHost.h"

CFleetPane::CFleetPane(std::function<void()> onSelected)
    : m_onSelected(std::move(onSelected)),
      m_panel(new CPanelHost("UserTreeSelect")),
      m_tree(m_panel->As<IUserTreeSelect>()),
      m_count(MakeHint()),
      m_emptyHint(MakeHint(ThemeText("Host_FleetEmpty"))) {
    m_panel->setObjectName("Fleet");
    m_count->setWordWrap(false);

    auto* heading = new QHBoxLayout;
    heading->addWidget(MakeHeading("Host_Fleet"), 1);
    heading->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addLayout(heading);
    layout->addWidget(m_emptyHint);
    layout->addWidget(m_panel, 1);

    if (m_tree) {
        m_tree->SetDisplayOptions(1, 1, 1, kNodeChannel);
        m_tree->SetDataSource(CKuDataInfo::GetData());
        IThemeElement* rows = m_panel->As<IThemeElement>()->FindElement("Tree");
        rows->AddHander(this);
        WidgetOf(rows)->setAccessibleName(ThemeText("Host_Fleet"));
    }
    ShowCount();
}

CFleetPane::~CFleetPane() {
    // The tree goes while its handler is still whole.
    delete m_panel;
}

SFleetNode CFleetPane::GetSelectedNode() const {
    SFleetNode node;
    if (m_tree) {
        node.kind = m_tree->GetSelectedNode(node.key);
    }
    return node;
}

void CFleetPane::SelectNode(const SFleetNode& node) {
    if (m_tree && m_tree->SelectNode(node.kind, node.key)) {
        m_onSelected();
    }
}

void CFleetPane::Follow(const StoreChanges& changes) {
    if (m_tree && changes.empty()) {
        m_tree->Refresh();
    }
    for (const SStoreChange& change : changes) {
        if (m_tree) {
            m_tree->Follow(change.type, change.key);
        }
    }
    ShowCount();
}

CStringArray CFleetPane::ListDevices(const SFleetNode& node, int count) const {
    CStringArray keys;
    if (m_tree) {
        m_tree->ListDevices(node.kind, node.key, count, keys);
    }
    return keys;
}

int CFleetPane::OnEvent(IThemeEvent* event) {
    auto* mouse = dynamic_cast<CThemeEventMouse*>(event);
    if (mouse && mouse->GetCode() == kEventClick) {
        m_onSelected();
    }
    return 1;
}

void CFleetPane::ShowCount() {
    const int count = CKuDataInfo::GetData()->Devices().GetCount();
    m_count->setText(ToQt(FormatText(GetThemeText("Host_RecorderCount"), count)));
    m_emptyHint->setVisible(count == 0);
}
