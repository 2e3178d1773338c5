// The input is the text of an area. Its corners must be fit for the fence test, and none may be lost by writing them.

#include <cstdint>
#include <cstdlib>

#include "dkumorview/recordings/blackbox/Fence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<SGpsPoint> corners = ParseAreaText(std::string(reinterpret_cast<const char*>(data), size));
    if (IsPointInPolygon(0, HUGE_VAL, &corners) || ParseAreaText(FormatAreaText(corners)).size() != corners.size()) {
        std::abort();
    }
    IsPointInPolygon(10.7, 20.3, &corners);
    return 0;
}
