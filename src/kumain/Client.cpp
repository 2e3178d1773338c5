/*
 * Takes the client through one session: open the data, report damaged files, seed the sample, log
 * in, run the main window, close the data. `RunClient` owns the opening and closing, and
 * `RunOnOpenData` does what lies between. A set of file names, shared by the two reports, keeps a
 * file from being shown twice.
 */
#include "kumain/Client.h"

#include <cstdlib>
#include <map>
#include <set>

#include <QScopeGuard>

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Paths.h"
#include "dkumorview/include/IKuDlgLogin1.h"
#include "dkupublicdata/users/KeyProtection.h"
#include "dkupublicdata/users/Login.h"
#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/login/StoreOpening.h"

namespace {

/// Tells the user about the damaged files that are not among those reported already, each kind of problem with what
/// to do about it, and about the journals that were set aside.
void ReportDamagedFiles(std::set<CString>& reported) {
    // The sections of the message follow the order of this table, not that of the map below. A
    // kind of problem without an entry here would be marked as reported but never shown.
    static constexpr std::pair<EFileProblem, const char*> kProblems[] = {
        {EFileProblem::kDamaged, "Host_DamagedFiles"},           {EFileProblem::kInUse, "Host_FilesInUse"},
        {EFileProblem::kNoPermission, "Host_FilesNoPermission"}, {EFileProblem::kReadOnly, "Host_FilesReadOnly"},
        {EFileProblem::kNotAFile, "Host_FilesNotFiles"},         {EFileProblem::kUnknownJournal, "Host_JournalUnknown"},
    };
    std::map<EFileProblem, CString> files;
    CString advice;
    for (const CString& file : GetDamagedFiles()) {
        if (reported.insert(file).second) {
            files[GetFileProblem(file)] += "\n" + file;
        }
        // This advice is shown only if the message also lists a file as `kDamaged`. A secret that
        // is merely in use gets the section for files in use and no advice.
        if (file.Str().ends_with(std::string("/") + kSecretFileName)) {
            advice = "\n\n" + GetThemeText("Host_DamagedSecret");
        }
    }
    CString setAside;
    for (const CString& file : GetSetAsideFiles()) {
        if (reported.insert(file).second) {
            setAside += "\n" + file;
        }
    }
    CString message;
    const auto addSection = [&](const char* text, const CString& list) {
        if (!list.IsEmpty()) {
            message += (message.IsEmpty() ? "" : "\n\n") + GetThemeText(text) + "\n" + list;
        }
    };
    for (const auto& [problem, text] : kProblems) {
        if (const auto found = files.find(problem); found != files.end()) {
            addSection(text, found->second);
        }
    }
    addSection("Host_JournalsSetAside", setAside);
    if (!message.IsEmpty()) {
        ShowThemeMessageBox(message + (files.contains(EFileProblem::kDamaged) ? advice : CString()));
    }
}

// False both when the user cancels and when the dialog cannot be created.
bool LogIn(const CHost& host) {
    const auto dialog = CreateThemeWindow<IKuDlgLogin1>("CKuDlgLogin1");
    return dialog && dialog->ShowModal(host.IsSample() ? GetThemeText("Host_LoginSample") : "") == kConfirmed;
}

int RunOnOpenData(EHostData data) {
    std::set<CString> reported;
    ReportDamagedFiles(reported);
    CHost host(data);
    // Any file reported at opening, even a journal set aside, keeps the sample from being seeded
    // over what is there.
    if (reported.empty() && !host.SeedSample()) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild") + "\n" + GetThemeText("Host_SampleNotSaved"));
        return EXIT_FAILURE;
    }
    if (!LogIn(host)) {
        return EXIT_SUCCESS;
    }
    // Logging in reads further files, such as the user's alarm settings, so problems may have been
    // added since the first report.
    ReportDamagedFiles(reported);

    CMainWindow& window = host.CreateWindow();
    host.Log(kLoginRight);
    window.Run();
    host.Log(kQuitRight);
    return EXIT_SUCCESS;
}

}  // namespace

int RunClient(const SOptions& options) {
    SetProgramOptions(options.GetRestartOptions());
    const SDataFolders folders = options.GetFolders();
    if (const EOpenResult result = OpenDataShowingProgress(folders); result != EOpenResult::kOpened) {
        const char* reason = result == EOpenResult::kInUse ? "Host_FolderInUse" : "Host_FolderUnusable";
        ShowThemeMessageBox(GetThemeText(reason) + "\n\n" + folders.config);
        return EXIT_FAILURE;
    }
    // Made only once the library is open. It runs after `RunOnOpenData` has returned, so the host
    // and its window are gone before the data is closed.
    const auto closeData = qScopeGuard(CloseDataLibrary);
    return RunOnOpenData(options.isSample ? EHostData::kSample : EHostData::kReal);
}
