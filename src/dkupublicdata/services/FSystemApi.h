#pragma once

#include "classlib/CString.h"

/// Files, choosers and sound. The choosers are for the user-interface thread.
class CFSystemApi {
public:
    /// The whole file as it stands. False, with an empty text, when it is missing or unreadable.
    static bool ReadFile(const CString& path, CString& text);
    /// Atomically replaces or creates the file, and its folder; the file has mode 0600 afterwards.
    static bool WriteFile(const CString& path, const CString& text);
    /// True when the folder exists afterwards.
    static bool DirCreate(const CString& path);
    static bool FindFile(const CString& path);
    /// A folder with single slashes and one at its end; the empty text stays empty.
    static CString DirNameFormat(const CString& folder);

    /// The chosen folder; empty when the user cancels.
    static CString SetDir(const CString& title, const CString& startFolder);
    /// Lets the user choose an existing file. A filter is an extension ("wav") or a pattern ("*.cfg", "*").
    /// False, with `path` untouched, when the user cancels.
    static bool ChooseFile(const CString& title, const CStringArray& filters, const CString& startFolder,
                           CString& path);

    /// Four numbers from 0 to 255 with points between them, and nothing else.
    static bool IsIp(const CString& text);

    /// Stops what is playing and starts the file, if the path is not empty. Never waits and fails quietly.
    static void Play_Sound(const CString& path);

    static void Trace(const CString& message);
};

class CFScreenData {
public:
    static int GetScreenCount();
};
