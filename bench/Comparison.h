#pragma once

#include <benchmark/benchmark.h>

using BenchmarkFunction = void (*)(benchmark::State&);

/// Registers a measurement and the baseline that it is judged against, both run in the same process.
/// The program fails when the ratio of their medians is above `limit`. Each repetition runs `iterations` times, or as
/// often as fills its time when that is 0; a measurement that must make its whole scene anew for each run gives a few.
///
///     const bool kRegistered = Compare("store-growth", 2.0, LargeStore, SmallStore);
bool Compare(const char* name, double limit, BenchmarkFunction subject, BenchmarkFunction baseline, int iterations = 0);
