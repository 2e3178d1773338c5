#pragma once

#include <thread>
#include <utility>

/// One worker at a time. Starting another and destroying the object both wait for the one that runs, so declare it
/// after everything that the worker uses.
class CWorkerThread {
public:
    template <class Work>
    void Start(Work work) {
        Wait();
        m_thread = std::jthread(std::move(work));
    }

    void Wait() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

private:
    std::jthread m_thread;
};
