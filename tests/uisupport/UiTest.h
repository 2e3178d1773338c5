#pragma once

#include <gmock/gmock.h>

#include "DKuPublicView/ThemeApiEx.h"
#include "support/Fakes.h"
#include "support/FreshData.h"
#include "uisupport/Ui.h"

/// A test with real windows, in English, on a new installation. A warning that it does not take fails it.
class UiTest : public testing::Test {
protected:
    UiTest();

    static CString Text(const CString& key) { return GetThemeText(key); }

private:
    /// First, so that the application's own desktop services do not displace the fake ones.
    struct Application {
        Application();
    } m_application;

protected:
    WarningLog warnings;
    FakeSystem system;
    FakeDesktop desktop;
    FreshData data;
};

/// A panel of a registered class on screen, in a window of its own.
class ShownPanel : public Ui {
public:
    explicit ShownPanel(const char* className);
    explicit ShownPanel(CRef<IThemeElement> panel);
    ~ShownPanel();

    template <class Interface>
    Interface& As() const {
        return dynamic_cast<Interface&>(Element());
    }
    IThemeElement& Element() const;
    void Resize(int width, int height);
};
