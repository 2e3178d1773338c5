// The input is a train record. Whatever it holds, reading it again shows the same, and so does the speed of an empty
// record after it.

#include <cstdint>
#include <cstdlib>

#include "classlib/Paths.h"
#include "dkumorview/recordings/train/TrainRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kSpeedRow = 9;
    static_assert(std::string_view(kTrainRows[kSpeedRow].element) == "Speed");

    const CString record(std::string_view(reinterpret_cast<const char*>(data), size));
    CTrainRecordReader reader(GetShareFolder() + "/");
    const STrainDisplay first = reader.Read(record);
    if (reader.Read(record).values != first.values || reader.Read("").values[kSpeedRow] != first.values[kSpeedRow]) {
        std::abort();
    }
    return 0;
}
