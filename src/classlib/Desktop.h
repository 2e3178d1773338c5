#pragma once

#include <optional>

#include "classlib/CString.h"

struct SFileChoice {
    CString title;       ///< empty for the desktop's own
    CString path;        ///< the folder to start in, or a proposed file
    CString filterName;  ///< what the patterns stand for; may be empty
    CString patterns;    ///< such as "*.wav *.ogg"; empty for every file
    CString extension;   ///< without a point; added when saving under a name that has none
};

/// What needs a desktop. The base class stands for having none: nothing is chosen or opened, and a message becomes a
/// warning. The theme framework installs the real one. Called on the user-interface thread.
class IDesktop {
public:
    virtual ~IDesktop() = default;

    /// The choosers give nothing when the user cancels.
    virtual std::optional<CString> ChooseFileToOpen(const SFileChoice& choice);
    /// Accepts a new name and asks before it gives that of an existing file.
    virtual std::optional<CString> ChooseFileToSave(const SFileChoice& choice);
    virtual std::optional<CString> ChooseFolder(const CString& title, const CString& start);

    /// The desktop's plain message box; returns when the user has closed it.
    virtual void ShowMessage(const CString& text);
    /// Hands one URL to the desktop, never through a shell.
    virtual bool OpenUrl(const CString& url);
    virtual int GetMonitorCount();
};

IDesktop& Desktop();
/// Null restores having none. Returns the one replaced; neither is owned.
IDesktop* SetDesktop(IDesktop* desktop);
