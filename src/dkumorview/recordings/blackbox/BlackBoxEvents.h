#pragma once

#include "dkumorview/recordings/blackbox/BlackBoxResults.h"
#include "properties/IThemeEvent.h"

/// A text for the results panel's progress display. In a worker's events the first parameter is its search's number.
class CThemeEventFilterBlackBox : public IThemeEvent {
public:
    static constexpr int kProgress = 200;
    /// The text of the event that carries the results.
    static constexpr const char* kCompleted = "FilterCompleted";

    explicit CThemeEventFilterBlackBox(CString text)
        : IThemeEvent("CThemeEventFilterBlackBox"), m_text(std::move(text)) {}

    virtual int GetCode() { return m_code; }
    virtual void SetCode(int code) { m_code = code; }
    virtual CString GetText() { return m_text; }
    virtual void SetText(CString text) { m_text = std::move(text); }

    BlackBoxResultList& Results() { return m_results; }

private:
    int m_code = kProgress;
    CString m_text;
    BlackBoxResultList m_results;
};

/// What the results panel tells its owner.
class CThemeEventBlackBoxResults : public IThemeEvent {
public:
    static constexpr int kHitChosen = 200;
    /// From the worker, whether it was stopped or not; the first parameter is the number of its search.
    static constexpr int kSearchEnded = 201;

    explicit CThemeEventBlackBoxResults(int code, COleDateTime time = {})
        : IThemeEvent("CThemeEventBlackBoxResults"), m_code(code), m_time(time) {}

    virtual int GetCode() { return m_code; }
    virtual void SetCode(int code) { m_code = code; }
    virtual void GetData(COleDateTime& time) { time = m_time; }
    virtual void SetData(const COleDateTime& time) { m_time = time; }

private:
    int m_code;
    COleDateTime m_time;
};
