/*
 * Starts the application for UI tests and puts a panel into a window of its own. ShownPanel
 * creates that window, shows it and deletes it, and events are processed after showing and
 * resizing so that a test meets the finished layout.
 */
#include "uisupport/UiTest.h"

#include "pavlune/qt/PanelHost.h"
#include "registry/ClassFactory.h"
#include "uisupport/Application.h"
#include "uisupport/ModalWindows.h"

UiTest::Application::Application() {
    StartApplication();
    WatchModalWindows();
}

UiTest::UiTest() {
    UseLanguage("en");
}

ShownPanel::ShownPanel(const char* className) : ShownPanel(CreateObject<IThemeElement>(className)) {}

ShownPanel::ShownPanel(CRef<IThemeElement> panel) : Ui(new CPanelHost(std::move(panel))) {
    constexpr int kMargin = 12;
    Root()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    Root()->show();
    ProcessEvents();
}

ShownPanel::~ShownPanel() {
    delete Root();
}

IThemeElement& ShownPanel::Element() const {
    // The cast holds because both constructors put a CPanelHost at the root.
    auto* panel = static_cast<CPanelHost*>(Root())->As<IThemeElement>();
    if (!panel) {
        StopScript("the panel did not load");
    }
    return *panel;
}

void ShownPanel::Resize(int width, int height) {
    Root()->resize(width, height);
    ProcessEvents();
}
