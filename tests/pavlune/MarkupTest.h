#pragma once

#include "pavlune/ThemeControlUserBase.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/ThemeWindowBase.h"
#include "registry/DVRObject.h"
#include "uisupport/UiTest.h"

/// A window or panel that lists the events it gets, as "source:class".
template <class Self, class Base>
class Recording : public CDVRObject<Self, Base> {
public:
    int OnEvent(IThemeEvent* event) override {
        events.push_back(event->GetSourceName() + ":" + event->GetEventName());
        return onEvent ? onEvent(event) : 0;
    }

    CStringArray events;
    std::function<int(IThemeEvent*)> onEvent;
};

class ProbePanel : public Recording<ProbePanel, CThemeControlUserBase> {};
inline IDVRClassObjectImp<ProbePanel> g_probePanelClass("ProbePanel");

class ProbeWindow : public Recording<ProbeWindow, CThemeWindowBase> {
public:
    int CreateElement(IThemeElement* parent) override {
        if (onCreate) {
            onCreate();
        }
        return CThemeWindowBase::CreateElement(parent);
    }

    Action onCreate;
};

/// Tests on markup that they write themselves.
class MarkupTest : public UiTest {
protected:
    /// A tag that places a `ProbePanel` with this content.
    CString PanelTag(const CString& name, const CString& content) const {
        const CString file = folder.Write(name + ".xaml", ("<UserControl>" + content + "</UserControl>").Str());
        return "<ProbePanel Name='" + name + "' ConfigSource='" + file + "'/>";
    }

    void UseMarkup(const CString& markup) { window.SetConfigFile(folder.Write("window.xaml", markup.Str())); }

    /// Runs the script on a window with these elements, one below the other.
    void Show(const CString& elements, const Script& script) {
        UseMarkup("<Window><StackPanel>" + elements + "</StackPanel></Window>");
        RunWindow([&] { EXPECT_TRUE(window.ShowDialog()); },
                  [&](Ui& ui) {
                      script(ui);
                      window.Close();
                  });
    }

    template <class Interface = IThemeControl>
    Interface& Element(const CString& name) {
        return dynamic_cast<Interface&>(*window.FindElement(name.GetString()));
    }

    TemporaryFolder folder;
    ProbeWindow window;
};
