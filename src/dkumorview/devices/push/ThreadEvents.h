#pragma once

#include <memory>

#include "properties/IThemeEvent.h"

/// What a recorder that was reached made of the file.
struct SDvrConfigResult {
    CString key;
    std::int32_t result = 0;  ///< `kPushSucceeded` or an error code
};

/// A worker's report on one recorder. The event owns the record, so an event that is never delivered leaks nothing.
class Event_Thread_Info : public IThemeEvent {
public:
    Event_Thread_Info() : IThemeEvent("Event_Thread_Info") {}

    virtual CString GetThreadName() { return m_threadName; }
    virtual void SetThreadName(CString name) { m_threadName = std::move(name); }
    virtual SDvrConfigResult* GetResult() { return m_result.get(); }
    virtual void SetResult(std::unique_ptr<SDvrConfigResult> result) { m_result = std::move(result); }

private:
    CString m_threadName;
    std::unique_ptr<SDvrConfigResult> m_result;
};

/// A worker's last event.
class Event_Thread_End : public IThemeEvent {
public:
    Event_Thread_End() : IThemeEvent("Event_Thread_End") {}

    virtual CString GetThreadName() { return m_threadName; }
    virtual void SetThreadName(CString name) { m_threadName = std::move(name); }
    /// 1 when a recorder answered with an error code, else 0.
    virtual int GetResult() { return m_result; }
    virtual void SetResult(int result) { m_result = result; }
    virtual int GetDetail() { return m_detail; }
    virtual void SetDetail(int detail) { m_detail = detail; }

private:
    CString m_threadName;
    int m_result = 0;
    int m_detail = 0;
};
