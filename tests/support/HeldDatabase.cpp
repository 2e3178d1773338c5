/*
 * Forks a child that starts a read, reports through one pipe whether it worked, and then waits on
 * a second pipe until it is released.
 */
#include "support/HeldDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

HeldDatabase::HeldDatabase(const CString& path) {
    int ready[2] = {};
    int done[2] = {};
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(pipe(done), 0);
    m_process = fork();
    if (m_process == 0) {
        sqlite3* database = nullptr;
        sqlite3_open_v2(path.GetString(), &database, SQLITE_OPEN_READONLY, nullptr);
        // BEGIN alone takes no lock; the SELECT is what starts the read.
        const char state =
            sqlite3_exec(database, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
        char ignored = 0;
        // _exit skips the exit handlers and unwritten output inherited from the test program.
        _exit(write(ready[1], &state, 1) == 1 && read(done[0], &ignored, 1) >= 0 ? 0 : 1);
    }
    char state = 0;
    EXPECT_EQ(read(ready[0], &state, 1), 1);
    EXPECT_TRUE(state);
    close(ready[0]);
    close(ready[1]);
    close(done[0]);
    m_done = done[1];
}

HeldDatabase::~HeldDatabase() {
    LetGo();
}

void HeldDatabase::LetGo() {
    // The process is reset to -1 below, so the destructor may follow an explicit call.
    if (m_process > 0) {
        EXPECT_EQ(write(m_done, "x", 1), 1);
        waitpid(m_process, nullptr, 0);
        close(m_done);
        m_process = -1;
    }
}
