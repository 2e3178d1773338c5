/*
 * Turns command-line arguments into options, and options back into the arguments for a restart.
 * `GetRestartOptions` leaves out the task, so a restart is an ordinary run.
 */
#include "kumain/Options.h"

#include <filesystem>
#include <map>

SDataFolders SOptions::GetFolders() const {
    SDataFolders folders = dataFolder.IsEmpty() ? SDataFolders::OfUser() : SDataFolders::Under(dataFolder);
    if (isSample) {
        // The suffix goes on the folder's own name: a configuration folder "/d/cfg" becomes its
        // sibling "/d/cfg-sample".
        folders.config += "-sample";
        folders.secret += "-sample";
    }
    return folders;
}

CStringArray SOptions::GetRestartOptions() const {
    CStringArray options;
    if (isSample) {
        options.push_back("--sample");
    }
    if (!dataFolder.IsEmpty()) {
        // The restarted client may have another working folder, so the path is made absolute:
        // "../d" given in "/home/u" becomes "/home/d".
        options.insert(options.end(),
                       {"--data", std::filesystem::absolute(dataFolder.Str()).lexically_normal().string()});
    }
    if (!language.IsEmpty()) {
        options.insert(options.end(), {"--lang", language});
    }
    return options;
}

std::optional<SOptions> ParseOptions(const CStringArray& arguments, CString* problem) {
    using ETask = SOptions::ETask;
    SOptions options;
    const std::map<CString, ETask> tasks = {
        {"--list", ETask::kList}, {"--version", ETask::kVersion}, {"--help", ETask::kHelp}};
    const std::map<CString, CString*> values = {{"--data", &options.dataFolder}, {"--lang", &options.language}};

    // An option with a value moves the index twice. Of repeated options or tasks, the last one
    // counts.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const CString& argument = arguments[index];
        if (argument == "--sample") {
            options.isSample = true;
        } else if (tasks.contains(argument)) {
            options.task = tasks.at(argument);
        } else if (values.contains(argument) && index + 1 < arguments.size() && !arguments[index + 1].IsEmpty()) {
            *values.at(argument) = arguments[++index];
        } else {
            // "--data" as the last argument, or followed by an empty one, gives "--data needs a
            // value".
            if (problem) {
                *problem = values.contains(argument) ? argument + " needs a value" : "unknown option " + argument;
            }
            return std::nullopt;
        }
    }
    return options;
}
