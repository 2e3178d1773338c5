#pragma once

#include <optional>

#include "dkupublicdata/DataLibrary.h"

struct SOptions {
    enum class ETask { kRun, kList, kVersion, kHelp };

    ETask task = ETask::kRun;
    bool isSample = false;
    CString dataFolder;  ///< empty for the user's usual folders
    CString language;    ///< empty for the desktop's

    /// The sample data has folders of its own, so it never mixes with real data.
    SDataFolders GetFolders() const;
    /// The options that start the client again on the same data and in the same language, from any folder.
    CStringArray GetRestartOptions() const;
};

inline constexpr const char* kUsage = R"(Usage: KuMain [OPTION]...
A management client for video recorders in buses and trains.

  --sample      work on a made-up fleet; log in as "admin" without a password
  --data DIR    keep all data below this folder
  --lang CODE   speak this language, such as "en" or "zh"
  --list        print the plug-in's registered classes
  --version     print the plug-in's version
  --help        print this text
)";

/// The arguments after the program's name; nothing when one is unknown or lacks its value, and then `problem` says
/// which.
std::optional<SOptions> ParseOptions(const CStringArray& arguments, CString* problem = nullptr);
