// What one press of "oefenen" costs: the whole handler, box writes included, in the real
// window with the real generator, for three pairs of bounds. Google Benchmark's own output goes
// to standard error; standard output gets one row per pair of bounds for bench/run.sh.

#include "benchtable.h"
#include "fakedialogs.h"
#include "randomgenerator.h"
#include "ulmifor.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <string>

namespace {

constexpr double kMaxPressUs = 1000.0;

// Counts the pairs a press draws; every call goes on to the real generator.
class CountingRandom : public RandomSource
{
public:
    explicit CountingRandom(RandomSource &inner) : m_inner(inner) {}

    void randomize() override
    {
        ++reseeds;
        m_inner.randomize();
    }
    double randomNext() override { return m_inner.randomNext(); }

    std::int64_t reseeds = 0;

private:
    RandomSource &m_inner;
};

void pressOefenen(benchmark::State &state, const char *lower, const char *upper)
{
    FakeDialogs dialogs;
    RandomGenerator generator(20261214, RandomGenerator::systemClock);
    CountingRandom random(generator);
    Ulmifor window(dialogs, random);
    window.show();
    QCoreApplication::processEvents();

    auto *command1 = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *command2 = window.findChild<QPushButton *>(QStringLiteral("Command2"));
    // A delay longer than any run keeps the reveal out of the timed presses.
    dialogs.replies = {QStringLiteral("30000"), QString::fromLatin1(lower), QString::fromLatin1(upper)};
    command1->click();

    for (auto _ : state) {
        command2->click();
        // Between two presses the event loop paints what the press changed; that is not
        // part of the press.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!dialogs.messages.isEmpty())
        state.SkipWithError("the window reported an error");
    state.counters["pairs"] = benchmark::Counter(double(random.reseeds), benchmark::Counter::kAvgIterations);
}

const std::map<std::string, std::string> kWhat = {
    {"all_nine", "bounds -5 and 100 (all nine wholes)"},
    {"only_1", "bounds 0 and 2 (only the whole 1)"},
    {"only_9", "bounds 8 and 10 (only the whole 9)"},
};

// The console table on standard error, and from the median and max aggregates the rows.
class RowReporter : public benchmark::ConsoleReporter
{
public:
    RowReporter() : ConsoleReporter(OO_Tabular) { SetOutputStream(&std::cerr); }

    void ReportRuns(const std::vector<Run> &reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run &run : reports) {
            if (run.run_type != Run::RT_Aggregate || run.error_occurred)
                continue;
            Figures &figures = m_figures[run.run_name.function_name + run.run_name.args];
            const double us = run.GetAdjustedRealTime() * toMicroseconds(run.time_unit);
            if (run.aggregate_name == "median") {
                figures.medianUs = us;
                const auto pairs = run.counters.find("pairs");
                if (pairs != run.counters.end())
                    figures.pairs = pairs->second.value;
            } else if (run.aggregate_name == "max") {
                figures.maxUs = us;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        double worst = 0;
        for (const auto &[name, figures] : m_figures)
            worst = std::max(worst, figures.medianUs);
        for (const auto &[name, figures] : m_figures) {
            const auto slash = name.rfind('/');
            const std::string key = slash == std::string::npos ? name : name.substr(slash + 1);
            const auto what = kWhat.find(key);
            const std::string figure = "Press of oefenen, " + (what != kWhat.end() ? what->second : key) +
                                       ", " + bench::fixed(figures.pairs, 1) + " pairs a press";
            const bool isWorst = figures.medianUs == worst;
            bench::printRow(figure, bench::fixed(figures.medianUs, 1) + " µs",
                            "– / " + bench::fixed(figures.maxUs, 1) + " µs", "worst < 1 ms",
                            isWorst ? (worst < kMaxPressUs ? "yes (the worst)" : "no (the worst)") : "yes");
        }
    }

private:
    struct Figures
    {
        double medianUs = 0;
        double maxUs = 0;
        double pairs = 0;
    };

    static double toMicroseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-3;
        case benchmark::kMicrosecond:
            return 1.0;
        case benchmark::kMillisecond:
            return 1e3;
        case benchmark::kSecond:
            return 1e6;
        }
        return 1.0;
    }

    std::map<std::string, Figures> m_figures;
};

} // namespace

BENCHMARK_CAPTURE(pressOefenen, all_nine, "-5", "100")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("max", bench::maximum);
BENCHMARK_CAPTURE(pressOefenen, only_1, "0", "2")->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", bench::maximum);
BENCHMARK_CAPTURE(pressOefenen, only_9, "8", "10")->Unit(benchmark::kMicrosecond)->ComputeStatistics("max", bench::maximum);

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RowReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
