/*
 * Runs the registered comparisons and turns them into an exit code. Compare stores a limit and
 * registers two benchmarks, name/subject and name/baseline; it has to be called before main runs
 * them, which initialisers of namespace constants do. The collector then keeps the median time of
 * each side, and PrintRatios pairs them by those names.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <string>

#include "Comparison.h"
#include "ResultLine.h"

namespace {

constexpr int kRepetitions = 9;
constexpr double kSecondsPerRepetition = 0.1;

// A local static is built on first use, so Compare can fill it while other globals are still being
// initialised.
std::map<std::string, double>& Limits() {
    static std::map<std::string, double> limits;
    return limits;
}

class CMedianCollector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                fmt::print(stderr, "{}: {}\n", run.benchmark_name(), run.error_message);
                m_failed = true;
            } else if (run.aggregate_name == "median") {
                // Keyed by the bare registered name, as "train-overlay/subject", without the
                // suffixes the library adds for repetitions and real time.
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    /// Prints a line per comparison; true when all of them ran and are within their limits.
    bool PrintRatios() const {
        bool passed = !m_failed;
        for (const auto& [name, limit] : Limits()) {
            const auto subject = m_medians.find(name + "/subject");
            const auto baseline = m_medians.find(name + "/baseline");
            if (subject == m_medians.end() || baseline == m_medians.end()) {
                // A side without a median, for example one left out by a filter, passes over the
                // comparison without failing it; a run with an error has already set m_failed.
                continue;
            }
            // The call stands first so that its line is printed even after an earlier comparison
            // failed.
            passed = PrintRatioLine(name, subject->second, baseline->second, limit) && passed;
        }
        return passed;
    }

private:
    std::map<std::string, double> m_medians;
    bool m_failed = false;
};

void Register(const std::string& name, BenchmarkFunction function, int iterations) {
    benchmark::internal::Benchmark* benchmark = benchmark::RegisterBenchmark(name.c_str(), function)
                                                    ->Repetitions(kRepetitions)
                                                    ->UseRealTime()
                                                    ->Unit(benchmark::kMicrosecond);
    if (iterations > 0) {
        // The library accepts either a fixed iteration count or a minimum time, not both.
        benchmark->Iterations(iterations);
    } else {
        benchmark->MinTime(kSecondsPerRepetition);
    }
}

}  // namespace

bool Compare(const char* name, double limit, BenchmarkFunction subject, BenchmarkFunction baseline, int iterations) {
    Limits()[name] = limit;
    Register(std::string(name) + "/subject", subject, iterations);
    Register(std::string(name) + "/baseline", baseline, iterations);
    return true;
}

int main(int argc, char** argv) {
    // Interleaved, a busy moment of the machine weighs on both sides of a comparison alike.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    CMedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    return collector.PrintRatios() ? EXIT_SUCCESS : EXIT_FAILURE;
}
