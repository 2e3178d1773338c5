/*
 * Shows the fleet tree with a recorder count above it, and hints when the fleet is empty or its
 * file could not be read. The constructor looks up the tree and its item view inside a themed
 * panel; either may be null, and what needs them is then skipped. Clicks, menu requests and
 * successful calls of `SelectNode` all end in `m_onSelected`. Store notices come in through
 * `Follow`, which updates the tree first and the count and hints after it.
 */
#include "kumain/frame/FleetPane.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "DKuPublicView/IUserTreeSelect.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/DataLibrary.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "kumain/frame/Widgets.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/PanelHost.h"

namespace {

/// Why the store's file could not be read, and what to do before trying again.
QString DescribeUnreadFleet() {
    static constexpr std::pair<EFileProblem, const char*> kReasons[] = {
        {EFileProblem::kInUse, "Host_FleetInUse"},
        {EFileProblem::kNoPermission, "Host_FleetNoPermission"},
        {EFileProblem::kNotAFile, "Host_FleetNotAFile"},
        {EFileProblem::kUnknownJournal, "Host_FleetUnknownJournal"},
    };
    const CString store = CKuDataInfo::GetFilePath();
    const EFileProblem problem = GetFileProblem(store);
    const char* key = "Host_FleetDamaged";
    // A problem that the table does not list keeps the text for a damaged file.
    for (const auto& [kind, reason] : kReasons) {
        key = kind == problem ? reason : key;
    }
    // Only the text for a file in use has a place for the program that holds it.
    if (problem != EFileProblem::kInUse) {
        return ThemeText(key);
    }
    const SFileHolder holder = GetFileHolder(store);
    const CString program = holder.program.IsEmpty() ? GetThemeText("Host_AnotherProgram") : holder.program;
    // The process number is added only when it is above 0. With neither a name nor a number, the
    // text for another program stands alone.
    const CString who = holder.process > 0
                            ? FormatText(GetThemeText("Host_ProgramProcess"), program.GetString(), holder.process)
                            : program;
    return ToQt(FormatText(GetThemeText(key), who.GetString()));
}

}  // namespace

// Members are initialised in the order of their declaration, so `m_panel` has to stay declared
// before `m_tree`, which is taken from it.
CFleetPane::CFleetPane(std::function<void()> onSelected)
    : m_onSelected(std::move(onSelected)),
      m_panel(new CPanelHost("UserTreeSelect")),
      m_tree(m_panel->As<IUserTreeSelect>()),
      m_count(MakeHint()),
      m_emptyHint(MakeHint(ThemeText("Host_FleetEmpty"))),
      m_unreadHint(MakeHint()),
      m_tryAgain(new QPushButton(ThemeText("Host_TryAgain"))) {
    m_panel->setObjectName("Fleet");
    m_count->setWordWrap(false);

    auto* heading = new QHBoxLayout;
    heading->addWidget(MakeHeading("Host_Fleet"), 1);
    heading->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addLayout(heading);
    layout->addWidget(m_emptyHint);
    m_emptyHint->setObjectName("FleetEmpty");
    m_unreadHint->setObjectName("FleetUnread");
    m_tryAgain->setObjectName("TryAgain");
    layout->addWidget(m_unreadHint);
    layout->addWidget(m_tryAgain, 0, Qt::AlignLeft);
    layout->addWidget(m_panel, 1);

    if (m_tree) {
        m_tree->SetDisplayOptions(1, 1, 1, kNodeChannel);
        m_tree->SetDataSource(CKuDataInfo::GetData());
        IThemeElement* rows = m_panel->As<IThemeElement>()->FindElement("Tree");
        rows->AddHander(this);
        WidgetOf(rows)->setAccessibleName(ThemeText("Host_Fleet"));
        m_rows = qobject_cast<QAbstractItemView*>(WidgetOf(rows));
    }
    if (m_rows) {
        // With this policy Qt emits the signal connected below instead of handling the request
        // itself. `ShowMenu` is connected only here, so it can rely on `m_rows`.
        m_rows->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_rows, &QWidget::customContextMenuRequested, this, &CFleetPane::ShowMenu);
    }
    ShowCount();
}

// Deleting the panel also takes it off the pane's list of children, so QWidget's destructor does
// not delete it a second time.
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
    // A row that the tree cannot select is not reported, and the selection callback stays silent.
    if (m_tree && m_tree->SelectNode(node.kind, node.key)) {
        m_onSelected();
    }
}

void CFleetPane::Follow(const StoreChanges& changes) {
    // An empty list means that nobody said which records changed, so the whole tree is refreshed.
    // Otherwise the loop below has it follow each notice in turn.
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
    // The cast gives null for events other than those of the mouse, which are passed over.
    auto* mouse = dynamic_cast<CThemeEventMouse*>(event);
    if (mouse && mouse->GetCode() == kEventClick) {
        m_onSelected();
    }
    return 1;
}

// A second call would add another connection, not replace the first, and one click would then run
// both.
void CFleetPane::SetTryAgain(std::function<void()> tryAgain) {
    connect(m_tryAgain, &QPushButton::clicked, this, std::move(tryAgain));
}

/// The commands are judged for the row pointed at, and act on it.
void CFleetPane::ShowMenu(QPoint position) {
    if (const QModelIndex row = m_rows->indexAt(position); row.isValid()) {
        m_rows->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // Beside the rows nothing may stay selected, or the menu would act on a row that was not
        // pointed at.
        m_rows->selectionModel()->clear();
    }
    // The selection is reported before the menu is filled and shown, so the actions can be enabled
    // for the new row first.
    m_onSelected();
    QMenu menu;
    menu.setToolTipsVisible(true);
    // The menu only borrows the pane's actions. `exec` returns once it has closed, so it can live
    // on the stack.
    menu.addActions(actions());
    menu.exec(m_rows->viewport()->mapToGlobal(position));
}

void CFleetPane::ShowCount() {
    const bool isRead = CKuDataInfo::GetData()->IsFileRead();
    const int count = CKuDataInfo::GetData()->Devices().GetCount();
    m_count->setText(ToQt(FormatText(GetThemeText("Host_RecorderCount"), count)));
    m_count->setVisible(isRead);
    // A count of 0 says nothing about a file that was not read, so the empty hint needs both
    // conditions. After a failed reading the count is hidden, and the reason and the button appear
    // instead.
    m_emptyHint->setVisible(isRead && count == 0);
    // The reason is worked out only after a failed reading, as it inspects the file and may look
    // for the program holding it.
    m_unreadHint->setText(isRead ? QString() : DescribeUnreadFleet());
    m_unreadHint->setVisible(!isRead);
    m_tryAgain->setVisible(!isRead);
}
