#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "classlib/Paths.h"
#include "support/TemporaryFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

/// Set in a copy of this program that the test starts: it waits for a line, then tells its program file.
constexpr const char* kReporting = "DKU_REPORT_PROGRAM_FILE=1";

/// A copy of this program that runs this test as the reporting one, talking through its standard input and output.
class Copy {
public:
    explicit Copy(const CString& program) {
        int input[2];
        int output[2];
        EXPECT_EQ(pipe(input) | pipe(output), 0);
        std::vector<char*> environment(environ, environ + std::char_traits<char*>::length(environ));
        environment.push_back(const_cast<char*>(kReporting));
        environment.push_back(nullptr);
        m_process = fork();
        if (m_process == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            std::string filter = "--gtest_filter=" + CurrentTest();
            char* arguments[] = {const_cast<char*>(program.GetString()), filter.data(), nullptr};
            execve(program.GetString(), arguments, environment.data());
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        m_input = fdopen(input[1], "w");
        m_output = fdopen(output[0], "r");
    }
    ~Copy() {
        fclose(m_input);
        fclose(m_output);
        waitpid(m_process, nullptr, 0);
    }

    /// The rest of the first line that the copy wrote with this beginning; nothing when it ended first.
    std::optional<CString> ReadLine(const std::string& beginning) {
        char line[4096];
        while (fgets(line, sizeof line, m_output)) {
            if (std::string text = line; text.starts_with(beginning)) {
                return text.substr(beginning.size(), text.size() - beginning.size() - 1);
            }
        }
        return std::nullopt;
    }
    void Continue() {
        fputs("go\n", m_input);
        fflush(m_input);
    }

    static std::string CurrentTest() {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        return std::string(test.test_suite_name()) + "." + test.name();
    }

private:
    pid_t m_process = -1;
    FILE* m_input = nullptr;
    FILE* m_output = nullptr;
};

}  // namespace

TEST(ProgramFile, IsTheInstalledOneAfterAnUpgradeHasReplacedTheRunningOne) {
    if (std::getenv("DKU_REPORT_PROGRAM_FILE")) {
        std::cout << "\nready\n" << std::flush;
        std::string line;
        std::getline(std::cin, line);
        std::cout << "\nprogram " << GetProgramFile().Str() << "\n" << std::flush;
        return;
    }
    const TemporaryFolder folder;
    // A name that only looks like the kernel's mark of a file that has gone.
    const CString installed = folder.Path("KuMain (deleted)");
    const auto install = [&] {
        // As a package manager does: the new file takes the old one's name, which the running program keeps.
        fs::copy_file("/proc/self/exe", folder.Path("new").Str());
        fs::rename(folder.Path("new").Str(), installed.Str());
    };
    install();
    {
        Copy running(installed);
        ASSERT_TRUE(running.ReadLine("ready"));
        running.Continue();
        EXPECT_EQ(running.ReadLine("program "), installed);
    }
    Copy upgraded(installed);
    ASSERT_TRUE(upgraded.ReadLine("ready"));
    install();
    upgraded.Continue();
    EXPECT_EQ(upgraded.ReadLine("program "), installed);
}
