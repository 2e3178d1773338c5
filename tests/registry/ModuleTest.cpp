// These load the real plug-in and core library from disk.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>

#include "classlib/DynamicLibrary.h"
#include "classlib/ExtensionModule.h"
#include "classlib/File.h"
#include "classlib/Paths.h"
#include "dkumorview/include/DKuMorView.h"
#include "registry/ClassFactory.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The checks follow the order in which the descriptor changes. Loading alone makes the class
// findable, but its descriptor still has an empty name and the value -1.
TEST(Module, RegistersAtLoadAndIsNamedByItsExport) {
    CDynamicLibrary module;
    ASSERT_TRUE(module.Load(kPluginFile)) << module.GetError();
    EXPECT_STREQ(FindExtensionModule(kPluginName)->version, "2.0.0.4");

    IDVRClassObject* editor = FindClassObject("CKuDlgEditName");
    ASSERT_NE(editor, nullptr);
    IDVRLIB* descriptor = editor->GetLIB();
    EXPECT_NE(descriptor, GetModuleLIB());
    EXPECT_STREQ(descriptor->GetName(), "");
    EXPECT_EQ(descriptor->GetLIBValue(), -1);

    // This call is what fills the descriptor in: afterwards its value is 100 and the class is also
    // found under "KULIB". The checks above would fail if it came first.
    EXPECT_EQ(module.GetExport<decltype(DVRGetLIB)>("DVRGetLIB")(), descriptor);
    EXPECT_STREQ(descriptor->GetVersion(), "1.0");
    EXPECT_EQ(descriptor->GetLIBValue(), 100);
    EXPECT_EQ(FindClassObject("CKuDlgEditName", "KULIB"), editor);

    // The theme framework, which came with the plug-in, is a library of its own.
    EXPECT_EQ(FindClassObject("sysString", "KULIB"), nullptr);
    EXPECT_TRUE(CreateObject<IDVRObject>("sysString"));

    // Objects can still be created after Free, so freeing the module must leave its classes
    // registered and their code in memory.
    module.Free();
    EXPECT_TRUE(CreateObject<IDVRObject>("CKuDlgEditName"));
}

/// A copy of the libraries that a test can damage, and the host run on it from another working folder.
class Installation : public testing::Test {
protected:
    Installation() { fs::copy(GetLibraryFolder().Str(), folder.Path("lib").Str()); }

    // Points the loader at the copied libraries and collects both output streams in one file,
    // which each run overwrites, so `output` holds the last run only.
    int RunHost(const CString& option) {
        const CString command = FormatText("cd / && DKU_TRACE=1 LD_LIBRARY_PATH='%s' '%s' %s >'%s' 2>&1",
                                           folder.Path("lib"), KUMAIN_PROGRAM, option, folder.Path("output"));
        const int status = std::system(command.GetString());
        output = CFile::ReadAll(folder.Path("output")).value_or("");
        return WEXITSTATUS(status);
    }

    TemporaryFolder folder;
    std::string output;
};

TEST_F(Installation, RunsTheEntryFunctionAtLoadAndUnload) {
    EXPECT_EQ(RunHost("--version"), 0);
    EXPECT_THAT(output, testing::ContainsRegex("正在初始化!\n.*正在终止!\n"));
    EXPECT_THAT(output, HasSubstr("DKuMorView 2.0.0.4"));
}

TEST_F(Installation, LoadsWithoutTheCoreLibraryOrItsExport) {
    CFile::Remove(folder.Path("lib/MOLVEX.KRN"));
    EXPECT_EQ(RunHost("--list"), 0);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("MOLVEX.KRN"), HasSubstr("UserLabel\n")));

    // The relative target resolves beside the link, to the copied libproperties.so, which loads
    // but lacks the export, so this run gets further than the first. create_symlink throws if the
    // name exists, hence the removal above.
    fs::create_symlink("libproperties.so", folder.Path("lib/MOLVEX.KRN").Str());
    EXPECT_EQ(RunHost("--list"), 0);
    EXPECT_THAT(output, testing::AllOf(HasSubstr("DVRGetLIBMgr"), HasSubstr("UserLabel\n")));
}

TEST_F(Installation, SaysWhichFileDoesNotLoadAndWhy) {
    // Seven bytes cannot hold an ELF header, so the loader refuses the file.
    folder.Write("lib/DKuMorView.so", "damaged");
    EXPECT_EQ(RunHost("--list"), 1);
    EXPECT_THAT(output, HasSubstr("lib/DKuMorView.so: file too short"));
}

}  // namespace
