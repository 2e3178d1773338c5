#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "dkumorview/include/BlackBoxHost.h"
#include "dkumorview/recordings/blackbox/BlackBoxFilter.h"

class IThemeElement;

/// All that a worker shares with the panel that started it.
struct SBlackBoxSearchState {
    std::atomic<bool> stop = false;
    /// Held by the worker while it uses the data source.
    std::mutex reading;
};

/// What one worker is given. It only posts to the elements, so they may be gone before it is.
struct SBlackBoxSearchParam {
    IBlackBoxDataSource* dataSource = nullptr;
    IThemeElement* target = nullptr;
    IThemeElement* targetParent = nullptr;
    SBlackBoxFilter filter;
    std::map<CString, CString> defaultInputNames;
    int number = 0;
    SBlackBoxSearchState* state = nullptr;
};
