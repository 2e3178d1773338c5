#pragma once

#include <cstdint>
#include <vector>

#include "classlib/OleDateTime.h"

/// One hit of a search. An alarm has no position.
struct SSearchBlackBoxTreeNodeData {
    std::uint8_t gpsValid = 0;
    double longitude = 0;
    double latitude = 0;
    COleDateTime time;
    CString text;  ///< the time and what happened
};

/// The hits of one category, in the order found.
struct SSearchBlackBoxResults {
    std::int32_t colourNumber = 1;
    CString key;  ///< the input kind; empty for the other categories
    CString name;
    std::vector<SSearchBlackBoxTreeNodeData> items = {};
};

using BlackBoxResultList = std::vector<SSearchBlackBoxResults>;
