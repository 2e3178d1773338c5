#pragma once

#include "pavlune/MarkupTest.h"
#include "pavlune/ThemeDataControls.h"

/// Writes down the events of controls that hold items: the source's name, then what the event carries.
class ItemEventsTest : public MarkupTest {
protected:
    ItemEventsTest() {
        window.onEvent = [this](IThemeEvent* event) {
            m_events.push_back(event->GetSourceName() + Details(event) + (state ? " " + state() : CString()));
            return 1;
        };
    }

    /// The events since the last call.
    CStringArray Events() { return std::exchange(m_events, {}); }

    /// When set, what it gives while an event is handled is written down with the event.
    std::function<CString()> state;

private:
    static CString Details(IThemeEvent* event) {
        if (auto* combo = dynamic_cast<CThemeEventComboBox*>(event)) {
            return FormatText(" item %d", combo->GetIndex());
        }
        if (auto* slider = dynamic_cast<CThemeEventSlider*>(event)) {
            return FormatText(" %d at %d", slider->GetCode(), slider->GetPosition());
        }
        if (auto* list = dynamic_cast<CThemeEvent_ListCtrl*>(event)) {
            return FormatText(" %d row %d", list->GetCode(), list->GetRow());
        }
        return FormatText(" %d", dynamic_cast<CThemeEventMouse&>(*event).GetCode());
    }

    CStringArray m_events;
};
