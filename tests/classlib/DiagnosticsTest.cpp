/*
 * Feeds hostile and plain messages through IDiagnostics and compares what reaches the standard
 * error stream byte by byte.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "classlib/Diagnostics.h"

using namespace std::string_literals;

TEST(Diagnostics, WritesEachMessageAsOneLineThatNoTerminalObeys) {
    // One line break at the end counts as the end of the message; others are escaped. C2 9B is
    // valid UTF-8 but a control character, so it is escaped too, while C2 A0 passes.
    const std::pair<std::string, std::string> cases[] = {
        {"plain 中文 text\n", "plain 中文 text\n"},
        {"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07\n"},
        {"two\nlines\r\tend\n\n", "two\\x0alines\\x0d\\x09end\\x0a\n"},
        {"nul\0 del\x7f c1\xc2\x9b nbsp\xc2\xa0"s, "nul\\x00 del\\x7f c1\\xc2\\x9b nbsp\xc2\xa0\n"},
        {"bad \xff \xc3( \x80 \xed\xa0\x80 \xe4\xb8", "bad \\xff \\xc3( \\x80 \\xed\\xa0\\x80 \\xe4\\xb8\n"},
    };
    IDiagnostics sink;
    setenv("DKU_TRACE", "1", 1);
    for (const auto& [message, line] : cases) {
        testing::internal::CaptureStderr();
        sink.Trace(message);
        sink.Warn(message);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line + line) << line;
    }
    unsetenv("DKU_TRACE");
}
