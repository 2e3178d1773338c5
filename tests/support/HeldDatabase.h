#pragma once

#include <sys/types.h>

#include "classlib/CString.h"

/// Another program that holds a database in the middle of a read, as a shell of the sqlite3 program may: from the
/// constructor until `LetGo` or the destructor. It reads with SQLite's own files, in a process of its own, which is
/// forked: make it while the data library is closed, so that it holds nothing of the library's.
class HeldDatabase {
public:
    explicit HeldDatabase(const CString& path);
    ~HeldDatabase();
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    /// Ends the read and the program.
    void LetGo();
    pid_t GetProcess() const { return m_process; }

private:
    pid_t m_process = -1;
    int m_done = -1;
};
