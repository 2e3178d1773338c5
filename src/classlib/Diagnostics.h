#pragma once

#include "classlib/CString.h"

/// Where traces, warnings and assertion reports go: to standard error, traces only while the environment variable
/// DKU_TRACE is set, each as one line. As they may quote what recorders, files and servers send, control characters
/// (C0, DEL and C1) and bytes that are no part of a UTF-8 character are written as "\x1b" and the like; a line break at
/// the end is left out. Called from any thread.
class IDiagnostics {
public:
    virtual ~IDiagnostics() = default;
    virtual void Trace(const CString& message);
    /// Something that should not happen in a sound installation, such as broken markup or a failed assertion.
    virtual void Warn(const CString& message);
};

IDiagnostics& Diagnostics();
/// Null restores the standard one. Returns the one replaced; neither is owned.
IDiagnostics* SetDiagnostics(IDiagnostics* diagnostics);

/// "file:line: message"
CString WithLocation(const CString& file, int line, const CString& message);

#define TRACE(message) Diagnostics().Trace(WithLocation(__FILE__, __LINE__, message))

/// Reports a false condition and carries on, in every build.
#define ASSERT(condition) \
    ((condition) ? void() : Diagnostics().Warn(WithLocation(__FILE__, __LINE__, "assertion failed: " #condition)))
