#include "kumain/frame/MainWindow.h"

#include <algorithm>

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QWindow>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/users/Login.h"
#include "kumain/frame/FleetPane.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/Widgets.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/DialogWidget.h"

namespace {

constexpr std::array kMenuKeys = {"Host_MenuClient", "Host_MenuRecorders", "Host_MenuChannels", "Host_MenuRecordings",
                                  "Host_MenuSettings"};
constexpr int kFleetWidth = 260;
constexpr int kStatusMilliseconds = 8000;

enum EContent { kWorkplace, kCover };

QLabel* MakeUserLabel() {
    const SLogin login = CDataEnvironment::GetData()->GetLogin();
    const CString user = login.local ? login.user : login.user + " @ " + login.server;
    QLabel* label = MakeHint(ToQt(FormatText(GetThemeText("Host_LoggedInAs"), user)));
    label->setObjectName("LoggedIn");
    label->setWordWrap(false);
    return label;
}

}  // namespace

CMainWindow::CMainWindow(CHost& host)
    : m_host(host),
      m_fleet(new CFleetPane([this] {
          UpdateCommands();
          m_host.NotifyNodeSelected(GetSelectedNode());
      })),
      m_pages(new QTabWidget),
      m_content(new QStackedWidget),
      m_storeState(new QLabel(ThemeText("Host_Unsaved"))) {
    setObjectName("MainWindow");
    setWindowTitle(ThemeText(host.IsSample() ? "Host_TitleSample" : "Host_Title"));
    static_assert(kMenuKeys.size() == std::tuple_size_v<decltype(m_menus)>);
    for (std::size_t index = 0; index < m_menus.size(); ++index) {
        m_menus[index] = menuBar()->addMenu(ThemeText(kMenuKeys[index]));
        m_menus[index]->setToolTipsVisible(true);
    }

    m_fleet->SetTryAgain([this] { m_host.ReadStoreAgain(); });
    m_pages->setObjectName("Pages");
    auto* splitter = new QSplitter;
    splitter->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, 0);
    splitter->setHandleWidth(kPageMargin);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_fleet);
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kFleetWidth, kMainWindowSize.width() - kFleetWidth});
    m_content->insertWidget(kWorkplace, splitter);
    m_content->insertWidget(kCover, new QWidget);
    setCentralWidget(m_content);

    m_storeState->setObjectName("Unsaved");
    // Apart from the user's name, which follows it.
    m_storeState->setContentsMargins(0, 0, kPageMargin, 0);
    statusBar()->addPermanentWidget(m_storeState);
    statusBar()->addPermanentWidget(MakeUserLabel());
    m_storeState->hide();
    resize(kMainWindowSize.boundedTo(screen()->availableSize()));
    qApp->installEventFilter(this);
}

CMainWindow::~CMainWindow() {
    // No page is told that it has come to the front because another is destroyed.
    m_pages->blockSignals(true);
}

QAction* CMainWindow::AddCommand(SCommand command) {
    QAction* action = m_menus.at(static_cast<int>(command.menu))->addAction(ThemeText(command.textKey));
    action->setObjectName(command.textKey);
    action->setShortcut(QKeySequence(command.shortcut));
    connect(action, &QAction::triggered, [this, run = std::move(command.run)] {
        run(GetSelectedNode());
        m_host.SaveAnnouncedChanges();
        UpdateCommands();
    });
    if (command.isEnabled) {
        m_fleet->addAction(action);
    }
    if (command.isEnabled || command.changesFleet) {
        m_conditionals.push_back({action, std::move(command.isEnabled),
                                  *command.unavailableKey ? ThemeText(command.unavailableKey) : QString(),
                                  command.changesFleet});
    }
    return action;
}

void CMainWindow::AddPage(const char* titleKey, QWidget* page) {
    page->setObjectName(titleKey);
    m_pages->addTab(page, ThemeText(titleKey));
}

void CMainWindow::AddPage(const char* titleKey, QWidget* page, std::function<void()> onShown) {
    AddPage(titleKey, page);
    connect(m_pages, &QTabWidget::currentChanged, page, [this, page, onShown = std::move(onShown)] {
        if (IsPageInFront(page)) {
            onShown();
        }
    });
}

void CMainWindow::ShowPage(QWidget* page) {
    m_pages->setCurrentWidget(page);
}

bool CMainWindow::IsPageInFront(const QWidget* page) const {
    return m_pages->currentWidget() == page;
}

SFleetNode CMainWindow::GetSelectedNode() const {
    return m_fleet->GetSelectedNode();
}

void CMainWindow::SelectNode(const SFleetNode& node) {
    m_fleet->SelectNode(node);
}

void CMainWindow::ShowStatus(const CString& text) {
    statusBar()->showMessage(ToQt(text), kStatusMilliseconds);
}

void CMainWindow::SetCovered(bool covered) {
    m_content->setCurrentIndex(covered ? kCover : kWorkplace);
    menuBar()->setVisible(!covered);
    statusBar()->setVisible(!covered);
    setEnabled(!covered);
}

void CMainWindow::Complete() {
    m_menus[static_cast<int>(EMenu::kClient)]->addSeparator();
    AddCommand({EMenu::kClient, "Host_Quit", [this](const SFleetNode&) { close(); }, {}, "Ctrl+Q"});
    for (QMenu* menu : m_menus) {
        menu->menuAction()->setVisible(!menu->isEmpty());
    }
    UpdateCommands();
}

void CMainWindow::Run() {
    QEventLoop loop;
    m_runLoop = &loop;
    show();
    loop.exec();
    m_runLoop = nullptr;
}

CStringArray CMainWindow::ListDevices(const SFleetNode& node, int count) const {
    return m_fleet->ListDevices(node, count);
}

void CMainWindow::ShowStore(const StoreChanges& changes) {
    m_fleet->Follow(changes);
    UpdateCommands();
}

void CMainWindow::ShowSaved(bool isSaved) {
    m_storeState->setVisible(!isSaved);
}

QRect CMainWindow::FitOnScreen(const QRect& window, const QMargins& frame, const QRect& available) {
    const QSize size = window.size().boundedTo(available.size().shrunkBy(frame)).expandedTo({0, 0});
    const QRect framed = QRect(window.topLeft(), size).marginsAdded(frame);
    // A window that cannot be made small enough keeps its top left corner on the screen.
    const int left = std::max(available.left(), std::min(framed.left(), available.right() + 1 - framed.width()));
    const int top = std::max(available.top(), std::min(framed.top(), available.bottom() + 1 - framed.height()));
    return {QPoint(left + frame.left(), top + frame.top()), size};
}

void CMainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The frame is known once the window manager has put the window in it, which moves the window.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (m_isFramed || frame.isNull() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        m_isFramed = m_isFramed || !frame.isNull();
        return;
    }
    m_isFramed = true;
    const QRect fitted = FitOnScreen(geometry(), frame, screen()->availableGeometry());
    if (fitted != geometry()) {
        setGeometry(fitted);
    }
}

void CMainWindow::closeEvent(QCloseEvent* event) {
    m_host.SaveAnnouncedChanges();
    event->setAccepted(MayClose());
    if (!event->isAccepted()) {
        return;
    }
    if (m_isSessionEnding) {
        EndEveryWindowBut(*this);
    }
    if (m_runLoop) {
        m_runLoop->quit();
    }
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt would close the windows one after the other and stop at the first that stays, such as a themed dialog.
    if (watched == qApp && event->type() == QEvent::Quit && isVisible()) {
        event->setAccepted(EndSession());
        return true;
    }
    return false;
}

bool CMainWindow::EndSession() {
    const QScopedValueRollback ending(m_isSessionEnding, true);
    return close();
}

bool CMainWindow::MayClose() {
    if (!m_isSessionEnding) {
        if (m_content->currentIndex() != kWorkplace) {
            return false;
        }
        if (!CKuDataInfo::GetData()->GetUserPermission(kQuitRight, "")) {
            ShowThemeMessageBox(GetThemeText("Sys_NoPermission"));
            return false;
        }
    }
    return m_host.RetryFailedSave() || ConfirmLosingChanges();
}

bool CMainWindow::ConfirmLosingChanges() {
    // Over the window in front, such as the lock screen, since a covered window takes no input.
    QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    return QMessageBox::warning(front, windowTitle(), ThemeText("Host_QuitUnsaved"),
                                QMessageBox::Discard | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Discard;
}

void CMainWindow::UpdateCommands() {
    const SFleetNode node = GetSelectedNode();
    const bool isFleetRead = CKuDataInfo::GetData()->IsFileRead();
    for (const SConditional& command : m_conditionals) {
        const bool isWaiting = command.changesFleet && !isFleetRead;
        const bool isEnabled = !isWaiting && (!command.isEnabled || command.isEnabled(node));
        const QString tip = isEnabled ? QString() : isWaiting ? ThemeText("Host_FleetUnreadTip") : command.unavailable;
        command.action->setEnabled(isEnabled);
        // The menus show a tip only where one is set.
        command.action->setToolTip(tip);
        command.action->setStatusTip(tip);
    }
}
