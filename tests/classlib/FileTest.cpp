/*
 * Exercises path resolving and file replacing on real files in a temporary folder. The tests on
 * replacing look at the folder afterwards as well as at the result, since a replacement must keep
 * links and leave no temporary file behind. Two of them depend on the process: one gives files to
 * another user, which takes the privilege to do so, and one lowers a resource limit for a moment.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "classlib/File.h"
#include "classlib/Paths.h"
#include "support/Fakes.h"
#include "support/TemporaryFolder.h"

namespace fs = std::filesystem;

TEST(Paths, ResolveBackslashesDoubledSeparatorsAndTheDataFolder) {
    const TemporaryFolder folder;
    const CString file = folder.Write("data/driver.ini", "x");
    for (const char* spelling : {"\\Data\\driver.ini", "//data//driver.ini", "\\\\data/\\driver.ini"}) {
        EXPECT_EQ(ResolvePath(folder.Path() + spelling), file);
    }
    // Only the data folder is found in another case; a file name in it has to match exactly.
    EXPECT_FALSE(CFile::Exists(folder.Path("data/Driver.ini")));
    EXPECT_EQ(CFile::ReadAll(folder.Write("odd\\name", "kept")), "kept");
}

TEST(File, ReplaceKeepsALinkAndTheModeUnlessAskedForOwnerOnly) {
    const TemporaryFolder folder;
    const CString file = folder.Write("file", "old");
    fs::permissions(file.Str(), fs::perms(0640));
    fs::create_symlink(file.Str(), folder.Path("link").Str());

    // Writing through the link must change the file it points to, not put a new file in the link's
    // place.
    ASSERT_TRUE(CFile::Replace(folder.Path("link"), "new"));
    EXPECT_EQ(CFile::ReadAll(file), "new");
    EXPECT_EQ(fs::status(file.Str()).permissions(), fs::perms(0640));

    ASSERT_TRUE(CFile::Replace(file, "secret", EFileAccess::kOwnerOnly));
    EXPECT_EQ(fs::status(file.Str()).permissions(), fs::perms(0600));
}

TEST(File, ReplaceFollowsALinkOnlyWhereTheKernelsGuardWould) {
    constexpr uid_t kOther = 4321;
    const TemporaryFolder folder;
    const auto makeFolder = [&](const CString& name, fs::perms mode, uid_t owner) {
        fs::create_directory(folder.Path(name).Str());
        fs::permissions(folder.Path(name).Str(), mode);
        EXPECT_EQ(chown(folder.Path(name).GetString(), owner, -1), 0);
    };
    // The guard concerns folders that are sticky and writable by all. There a link is followed
    // only if it belongs to the user who follows it or to the folder's owner, which is why
    // "theirs/own" passes and "tmp/planted" does not.
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    makeFolder("tmp", shared, getuid());
    makeFolder("theirs", shared, kOther);
    makeFolder("plain", fs::perms(0755), getuid());
    const struct {
        const char *link, *pointsTo;
        uid_t owner;
        const char* saved;
        bool followed;
    } cases[] = {
        {"tmp/mine", "../target/file", getuid(), "tmp/mine", true},
        {"tmp/planted", "../target/file", kOther, "tmp/planted", false},
        {"plain/theirs", "../target/file", kOther, "plain/theirs", true},
        {"theirs/own", "../target/file", kOther, "theirs/own", true},
        {"tmp/folder", "../target", kOther, "tmp/folder/file", false},
        // Leads to the link planted above.
        {"plain/up", "../tmp", kOther, "plain/up/planted", false},
    };
    WarningLog warnings;
    for (const auto& [link, pointsTo, owner, saved, followed] : cases) {
        // Written afresh in each round, because a followed link has changed it to "new".
        const CString target = folder.Write("target/file", "old");
        fs::create_symlink(pointsTo, folder.Path(link).Str());
        ASSERT_EQ(lchown(folder.Path(link).GetString(), owner, -1), 0);

        EXPECT_EQ(CFile::Replace(folder.Path(saved), "new"), followed) << link;
        EXPECT_EQ(CFile::ReadAll(target), followed ? "new" : "old") << link;
        EXPECT_TRUE(fs::is_symlink(folder.Path(link).Str()));
        const std::string warning = warnings.Take();
        EXPECT_EQ(warning.starts_with(folder.Path(saved).Str() + " is not saved"), !followed) << warning;
    }
    EXPECT_EQ(CFile::ListFolder(folder.Path("tmp")), (CStringArray{"folder", "mine", "planted"}));
    EXPECT_EQ(CFile::ListFolder(folder.Path("target")), CStringArray{"file"});
}

TEST(File, AWriteThatFailsHalfwayLeavesTheOldFileAndNoLitter) {
    const TemporaryFolder folder;
    const CString file = folder.Write("file", "old");
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops, so it can be raised again without privilege. The write gets four
    // bytes out and then fails.
    const rlimit tight{4, usual.rlim_max};
    // Going over the limit raises SIGXFSZ, which would end the process; ignored, it lets the write
    // return an error.
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &tight);
    const bool replaced = CFile::Replace(file, "longer than the disk allows");
    // Restored before any check, so that the output of a failing check is not cut by the limit.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(CFile::ReadAll(file), "old");
    EXPECT_EQ(CFile::ListFolder(folder.Path()), CStringArray{"file"});
    EXPECT_FALSE(CFile::Replace(folder.Path("missing/file"), "x"));
    EXPECT_EQ(CFile::ReadAll(folder.Path()), std::nullopt);
}
