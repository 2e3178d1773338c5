#pragma once

#include "classlib/CString.h"

// The made-up fleet: two bus depots, an airport shuttle, regional trains and a few fixed recorders.

/// Records that the other samples and the tests name.
inline constexpr const char* kSampleGroup = "North Depot";
inline constexpr const char* kSampleBus = "Bus 101";
inline constexpr const char* kSampleBusRecorder = "MR1101";
inline constexpr const char* kSampleTrain = "Train K105";
inline constexpr const char* kSampleTrainRecorder = "TR4105";
inline constexpr const char* kSampleFixedRecorder = "192.0.2.11";

/// Adds the fleet to the store in memory, without notices, and lets the user choose the kind of a new recorder.
/// What is there already stays. False when that setting cannot be written.
bool SeedSampleFleet();

bool IsSampleTrain(const CString& deviceKey);
