#include "classlib/Diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "classlib/Replaceable.h"

namespace {

constinit CReplaceable<IDiagnostics> g_diagnostics;

void WriteLine(const CString& message) {
    std::fputs((message.Right(1) == "\n" ? message : message + "\n").GetString(), stderr);
}

}  // namespace

void IDiagnostics::Trace(const CString& message) {
    if (std::getenv("DKU_TRACE")) {
        WriteLine(message);
    }
}

void IDiagnostics::Warn(const CString& message) {
    WriteLine(message);
}

IDiagnostics& Diagnostics() {
    return g_diagnostics.Get();
}

IDiagnostics* SetDiagnostics(IDiagnostics* diagnostics) {
    return g_diagnostics.Set(diagnostics);
}

CString WithLocation(const CString& file, int line, const CString& message) {
    return file + ":" + std::to_string(line) + ": " + message;
}
