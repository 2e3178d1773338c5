#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "classlib/File.h"
#include "classlib/Paths.h"
#include "support/TemporaryFolder.h"

namespace fs = std::filesystem;

TEST(Paths, ResolveBackslashesDoubledSeparatorsAndTheDataFolder) {
    const TemporaryFolder folder;
    const CString file = folder.Write("data/driver.ini", "x");
    for (const char* spelling : {"\\Data\\driver.ini", "//data//driver.ini", "\\\\data/\\driver.ini"}) {
        EXPECT_EQ(ResolvePath(folder.Path() + spelling), file);
    }
    EXPECT_FALSE(CFile::Exists(folder.Path("data/Driver.ini")));
    EXPECT_EQ(CFile::ReadAll(folder.Write("odd\\name", "kept")), "kept");
}

TEST(File, ReplaceKeepsALinkAndTheModeUnlessAskedForOwnerOnly) {
    const TemporaryFolder folder;
    const CString file = folder.Write("file", "old");
    fs::permissions(file.Str(), fs::perms(0640));
    fs::create_symlink(file.Str(), folder.Path("link").Str());

    ASSERT_TRUE(CFile::Replace(folder.Path("link"), "new"));
    EXPECT_EQ(CFile::ReadAll(file), "new");
    EXPECT_EQ(fs::status(file.Str()).permissions(), fs::perms(0640));

    ASSERT_TRUE(CFile::Replace(file, "secret", EFileAccess::kOwnerOnly));
    EXPECT_EQ(fs::status(file.Str()).permissions(), fs::perms(0600));
}

TEST(File, AWriteThatFailsHalfwayLeavesTheOldFileAndNoLitter) {
    const TemporaryFolder folder;
    const CString file = folder.Write("file", "old");
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{4, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &tight);
    const bool replaced = CFile::Replace(file, "longer than the disk allows");
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(CFile::ReadAll(file), "old");
    EXPECT_EQ(CFile::ListFolder(folder.Path()), CStringArray{"file"});
    EXPECT_FALSE(CFile::Replace(folder.Path("missing/file"), "x"));
    EXPECT_EQ(CFile::ReadAll(folder.Path()), std::nullopt);
}
