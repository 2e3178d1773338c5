#pragma once

#include <map>
#include <mutex>
#include <stop_token>

#include "dkumorview/include/BlackBoxHost.h"
#include "dkumorview/recordings/blackbox/BlackBoxFilter.h"

class IThemeElement;

/// What one worker is given. It only posts to the element, so that may be gone before the worker is.
struct SBlackBoxSearchParam {
    IBlackBoxDataSource* dataSource = nullptr;
    /// Gets every event; the one of the end goes on to the elements around it.
    IThemeElement* target = nullptr;
    SBlackBoxFilter filter;
    std::map<CString, CString> defaultInputNames;
    /// Carried by each event, so that those of a search that was stopped can be told apart.
    int number = 0;
    /// Also cuts the pauses short.
    std::stop_token stop;
    /// Held by the worker while it uses the data source.
    std::mutex* reading = nullptr;
};
