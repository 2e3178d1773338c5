#pragma once

#include <algorithm>
#include <vector>

#include "properties/IThemeEvent.h"

template <class Base>
class IThemeEventSenderImp : public virtual Base {
public:
    int SendEvent(IThemeEvent* event) override {
        // A handler may remove others meanwhile; those are not called any more.
        for (IThemeEventHander* handler : std::vector(m_handlers)) {
            if (Find(handler) != m_handlers.end()) {
                handler->OnEvent(event);
            }
        }
        return 1;
    }

    void AddHander(IThemeEventHander* handler) override { m_handlers.push_back(handler); }

    void RemoveHander(IThemeEventHander* handler) override {
        if (const auto found = Find(handler); found != m_handlers.end()) {
            m_handlers.erase(found);
        }
    }

    void ClearHanders() override { m_handlers.clear(); }

private:
    auto Find(IThemeEventHander* handler) { return std::find(m_handlers.begin(), m_handlers.end(), handler); }

    std::vector<IThemeEventHander*> m_handlers;
};
