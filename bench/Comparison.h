#pragma once

#include <benchmark/benchmark.h>

using BenchmarkFunction = void (*)(benchmark::State&);

/// Registers a measurement and the baseline that it is judged against, both run in the same process.
/// The program fails when the ratio of their medians is above `limit`.
///
///     const bool kRegistered = Compare("store-growth", 2.0, LargeStore, SmallStore);
bool Compare(const char* name, double limit, BenchmarkFunction subject, BenchmarkFunction baseline);
