/*
 * Holds the process-wide desktop and the base class's answers for having none: choosers report a
 * cancelled choice, a URL is refused, and a message goes to Diagnostics.
 */
#include "classlib/Desktop.h"

#include "classlib/Diagnostics.h"
#include "classlib/Replaceable.h"

namespace {

// Initialised at compile time, so it is ready before the constructors of other static objects run.
constinit CReplaceable<IDesktop> g_desktop;

}  // namespace

std::optional<CString> IDesktop::ChooseFileToOpen(const SFileChoice&) {
    return std::nullopt;
}

std::optional<CString> IDesktop::ChooseFileToSave(const SFileChoice&) {
    return std::nullopt;
}

std::optional<CString> IDesktop::ChooseFolder(const CString&, const CString&) {
    return std::nullopt;
}

void IDesktop::ShowMessage(const CString& text) {
    Diagnostics().Warn(text);
}

bool IDesktop::OpenUrl(const CString&) {
    return false;
}

int IDesktop::GetMonitorCount() {
    return 0;
}

IDesktop& Desktop() {
    return g_desktop.Get();
}

IDesktop* SetDesktop(IDesktop* desktop) {
    return g_desktop.Set(desktop);
}
