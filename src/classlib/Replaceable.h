#pragma once

#include <atomic>

/// The current implementation of a service whose base class is its standard implementation.
template <class Service>
class CReplaceable {
public:
    Service& Get() {
        Service* replacement = m_replacement;
        return replacement ? *replacement : m_standard;
    }

    Service* Set(Service* replacement) { return m_replacement.exchange(replacement); }

private:
    Service m_standard;
    std::atomic<Service*> m_replacement = nullptr;
};
