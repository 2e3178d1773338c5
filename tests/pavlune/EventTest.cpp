/*
 * Checks how events travel from clicks, typing, timers and posted messages through handlers and
 * parents up to the window. The probes record each event as "source:class" and then ask their
 * callback, whose result of 1 ends the journey while 0 lets it go on. Show runs a script while the
 * window is open, so what the window received in total can be checked after it has closed.
 */
#include "classlib/WorkerThread.h"
#include "pavlune/MarkupTest.h"
#include "pavlune/ThemeDispatcherTimer.h"

namespace {

using Events = MarkupTest;

void Post(const char* name, IThemeElement* target) {
    PostThemeEvent(std::make_unique<IThemeEvent>(name), target);
}

TEST_F(Events, OneActionRaisesOneEventAfterTheChangeAndCodeRaisesNone) {
    Show("<CheckBox Name='Box'/><RadioButton Name='A' IsChecked='True'/><RadioButton Name='B'/><TextBox Name='Edit'/>",
         [&](Ui& ui) {
             // These changes come from code. The window records events even while onEvent is
             // unset, so the list checked after Show proves that they raised none.
             SetCheckedByName(&window, "Box", 1);
             SetEditText(&Element<IThemeControlEdit>("Edit"), "from code");
             SetElementFocus(&Element("B"));
             CString states;
             window.onEvent = [&](IThemeEvent* event) {
                 states += std::to_string(GetChecked(event->GetSource()));
                 return 1;
             };
             ui.Click("Box");
             ui.Click("B");
             ui.Type("Edit", "x");
             // The box was set to 1, so the click turns it to 0. B goes to 1, and a text box has
             // no check state and gives -1. Joined, that is "01-1".
             EXPECT_EQ(states, "01-1");
         });
    EXPECT_EQ(window.events, (CStringArray{"Box:CThemeEventMouse", "B:CThemeEventMouse", "Edit:CThemeEventEdit"}));
}

TEST_F(Events, GoOutwardsUntilOneTakesThem) {
    Show(PanelTag("Panel", "<Border Name='Plain'><Button Name='Go'/></Border>"), [&](Ui& ui) {
        auto& panel = Element<ProbePanel>("Panel");
        // The panel has no callback yet and returns 0, so this click also reaches the window. The
        // next two events end at the panel, which is why the window lists one event and the panel
        // three.
        ui.Click("Go");
        panel.onEvent = [](IThemeEvent*) { return 1; };
        Post("posted", &Element("Plain"));
        ui.Click("Go");
        EXPECT_EQ(panel.events, (CStringArray{"Go:CThemeEventMouse", ":posted", "Go:CThemeEventMouse"}));
        EXPECT_EQ(window.events, CStringArray{"Go:CThemeEventMouse"});
    });
}

TEST_F(Events, ReachEveryHandlerAsOftenAsItWasAdded) {
    ProbePanel handler;
    handler.onEvent = [](IThemeEvent*) { return 1; };
    IThemeEvent event;
    // Added twice, the handler is called twice by the first send. Removing takes away one
    // registration, so the second send adds one call and the last none: 2 + 1 + 0 = 3.
    window.AddHander(&handler);
    window.AddHander(&handler);
    window.SendEvent(&event);
    window.RemoveHander(&handler);
    window.SendEvent(&event);
    window.ClearHanders();
    EXPECT_EQ(window.SendEvent(&event), 1);
    EXPECT_EQ(handler.events.size(), 3U);
}

TEST_F(Events, FromAWorkerArriveInOrderAlsoWhileAnEarlierOneShowsAMessage) {
    Show("", [&](Ui&) {
        window.onEvent = [](IThemeEvent* event) {
            if (event->GetEventName() == "first") {
                ShowThemeMessageBox("busy");
            }
            return 1;
        };
        CWorkerThread worker;
        worker.Start([&] {
            Post("first", &window);
            Post("second", &window);
        });
        RunWindow([&] { WaitUntil([&] { return !window.events.empty(); }); },
                  [&](Ui& box) {
                      // The first event is recorded before its callback opens the box. The second
                      // must be delivered while that callback is still waiting, or this wait would
                      // not end.
                      WaitUntil([&] { return window.events.size() == 2; });
                      box.Click("Ok");
                  });
    });
    EXPECT_EQ(window.events, (CStringArray{":first", ":second"}));
}

TEST_F(Events, ForADestroyedElementAreDroppedEvenIfAnotherTakesItsAddress) {
    Show("", [&](Ui&) {
        // An optional keeps its value inside itself, so the panel made by emplace gets the address
        // of the destroyed one. An address alone therefore cannot tell the receivers apart.
        std::optional<ProbePanel> panel(std::in_place);
        IThemeElement* address = &*panel;
        Post("before", address);
        panel.reset();
        Post("after", address);
        Post("nowhere", nullptr);
        panel.emplace();
        Post("fresh", address);
        ProcessEvents();
        EXPECT_EQ(panel->events, CStringArray{":fresh"});
    });
}

TEST_F(Events, StopWhenAHandlerDestroysTheirSource) {
    Show("<StackPanel Name='List'>" + PanelTag("Panel", "<Button/>") + "</StackPanel>", [&](Ui&) {
        auto& panel = Element<ProbePanel>("Panel");
        ProbePanel remover;
        remover.onEvent = [&](IThemeEvent*) {
            // This reference lets the panel outlive its removal from the list and is released as
            // the handler returns, while FireEvent is still running. The 0 would otherwise send
            // the event on to the window.
            const auto kept = CRef<IThemeElement>::Share(&panel);
            Element("List").DelChildElement(&panel);
            return 0;
        };
        panel.AddHander(&remover);
        IThemeEvent event;
        EXPECT_EQ(panel.FireEvent(&event), 0);
    });
    EXPECT_EQ(window.events, CStringArray{});
}

TEST_F(Events, ATimerTicksWithItsIdUntilItIsStopped) {
    CThemeDispatcherTimer timer;
    timer.SetID(7);
    timer.SetHander(&window);
    timer.SetInterval(1);
    window.onEvent = [&](IThemeEvent* tick) {
        EXPECT_EQ(tick->GetParam1(), 7);
        timer.Stop();
        return 1;
    };
    timer.Start();
    WaitUntil([&] { return !window.events.empty(); });
    // Gives the stopped timer another chance to fire. A second tick would show up in the list.
    TickTimers();
    EXPECT_EQ(window.events, CStringArray{"Timer:CThemeEventTimer"});
}

}  // namespace
