/*
 * Compares turning a JSON alarm message into an alarm record through the CKuAlarmAnalysis object
 * with doing the bare JSON work by hand, and allows it 1.5 times the baseline's median.
 */
#include <json/reader.h>
#include <json/writer.h>

#include <cstring>

#include "Comparison.h"
#include "dkumorview/include/IKuAlarmAnalysis.h"
#include "registry/ClassFactory.h"

namespace {

constexpr const char* kMessage = R"({"DVRID":"192.0.2.11","PARAM":{"ALARMTYPE":2,"CMDTYPE":1,)"
                                 R"("CURRENTTIME":1709622249,"CHANNELMASK":255,"CHANNEL":37}})";

void Analysis(benchmark::State& state) {
    const auto converter = CreateObject<IKuAlarmAnalysis>("CKuAlarmAnalysis");
    char output[kAlarmRecordCapacity];
    for ([[maybe_unused]] auto iteration : state) {
        if (!converter->Analysis(kMessage, output)) {
            return state.SkipWithError("the message was refused");
        }
    }
}

/// Parses the message and writes the same record from ready-made texts.
void BareJson(benchmark::State& state) {
    char output[kAlarmRecordCapacity];
    for ([[maybe_unused]] auto iteration : state) {
        Json::Value message;
        Json::Reader().parse(kMessage, kMessage + std::strlen(kMessage), message);
        Json::Value record;
        record["AlarmType"] = "Dvr_move";
        record["Time"] = "2024-03-05 07:04:09";
        // CHANNEL 37 in the message is 32 + 4 + 1, so bits 0, 2 and 5 are set; Info below counts
        // the same channels from one, as 1, 3 and 6.
        record["Channel"] = "0,2,5";
        record["SubType"] = "";
        record["Open"] = 1;
        record["DvrID"] = message["DVRID"];
        record["Info"] = "Channel:1,3,6";
        const std::string text = Json::FastWriter().write(record);
        // The extra byte is the terminating null. The text with it has to fit in
        // kAlarmRecordCapacity, as memcpy does not check.
        std::memcpy(output, text.c_str(), text.size() + 1);
        benchmark::DoNotOptimize(output);
    }
}

const bool kRegistered = Compare("alarm-json", 1.5, Analysis, BareJson);

}  // namespace
