/*
 * Gathers warnings under a lock; whatever Take has not fetched by the time of destruction fails
 * the test.
 */
#include "support/Fakes.h"

#include <gtest/gtest.h>

WarningLog::~WarningLog() {
    SetDiagnostics(m_previous);
    EXPECT_EQ(Take(), "") << "unexpected warnings";
}

void WarningLog::Warn(const CString& message) {
    const std::lock_guard lock(m_mutex);
    m_warnings += message.Str() + "\n";
}

std::string WarningLog::Take() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_warnings, {});
}
