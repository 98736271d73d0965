// How late the missing part appears: the real window presses "oefenen" again and again and
// times each press to the write of Text3, once with the window's precise timer and once with
// Qt's default coarse one. Prints one row per delay and timer type for bench/run.sh.
// Usage: reveal_lateness [precise|coarse] [PRESSES]
// Both timer types unless one is named; PRESSES overrides every series' count, for a quick look.

#include "benchtable.h"
#include "fakedialogs.h"
#include "randomgenerator.h"
#include "ulmifor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Series
{
    int delayMs;
    int presses;
};

// The short delay costs little, so it gets enough presses for a p99 that is not just the maximum.
constexpr Series kSeries[] = {{50, 100}, {500, 50}, {2000, 50}};

constexpr double kMaxMedianMs = 1.0;
constexpr double kMaxP99Ms = 3.0;

void idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lateness of each reveal in milliseconds: press to write, less the delay.
std::vector<double> measure(Qt::TimerType type, int delayMs, int presses, std::mt19937 &gaps)
{
    FakeDialogs dialogs;
    RandomGenerator random(gaps(), RandomGenerator::systemClock);
    Ulmifor window(dialogs, random, nullptr, type);
    window.show();
    idle(100);

    auto *command1 = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *command2 = window.findChild<QPushButton *>(QStringLiteral("Command2"));
    auto *text3 = window.findChild<QLineEdit *>(QStringLiteral("Text3"));
    if (!command1 || !command2 || !text3) {
        std::fprintf(stderr, "reveal_lateness: the window lacks its controls\n");
        std::exit(1);
    }
    dialogs.replies = {QString::number(delayMs), QStringLiteral("-5"), QStringLiteral("100")};
    command1->click();

    QElapsedTimer clock;
    QEventLoop loop;
    qint64 writtenNs = -1;
    // The press empties Text3; the reveal is the write that follows.
    QObject::connect(text3, &QLineEdit::textChanged, &loop, [&](const QString &text) {
        if (!text.isEmpty() && writtenNs < 0) {
            writtenNs = clock.nsecsElapsed();
            loop.quit();
        }
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);

    // A varying pause keeps the presses from keeping step with any boundary a coarse timer
    // rounds to, and lets the previous reveal be painted first.
    std::uniform_int_distribution<int> gap(5, 25);
    std::vector<double> lateness;
    for (int i = 0; i < presses; ++i) {
        idle(gap(gaps));
        writtenNs = -1;
        guard.start(delayMs + 10000);
        clock.start();
        command2->click();
        if (writtenNs < 0)
            loop.exec();
        guard.stop();
        if (writtenNs < 0 || !dialogs.messages.isEmpty()) {
            std::fprintf(stderr, "reveal_lateness: no reveal within %d ms of a press\n", delayMs + 10000);
            std::exit(1);
        }
        lateness.push_back(double(writtenNs) / 1e6 - delayMs);
    }
    return lateness;
}

std::string ms(double value)
{
    return bench::fixed(value, 2) + " ms";
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int presses = 0;
    bool runPrecise = true;
    bool runCoarse = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "precise")
            runCoarse = false;
        else if (arg == "coarse")
            runPrecise = false;
        else
            presses = std::atoi(argv[i]);
    }

    std::mt19937 gaps(20261214);
    for (const Qt::TimerType type : {Qt::PreciseTimer, Qt::CoarseTimer}) {
        const bool precise = type == Qt::PreciseTimer;
        if (!(precise ? runPrecise : runCoarse))
            continue;
        for (const Series &series : kSeries) {
            const int count = presses > 0 ? presses : series.presses;
            std::fprintf(stderr, "reveal lateness: %s timer, %d ms delay, %d presses\n",
                         precise ? "precise" : "coarse", series.delayMs, count);
            const std::vector<double> late = measure(type, series.delayMs, count, gaps);
            const double med = bench::median(late);
            const double p99 = bench::percentile(late, 99);
            const double max = bench::maximum(late);
            const double min = bench::minimum(late);

            const std::string figure = "Reveal lateness, " + std::to_string(series.delayMs) + " ms delay, " +
                                       (precise ? "precise timer (the program's)" : "coarse timer (Qt's default)") +
                                       ", " + std::to_string(count) + " presses";
            const std::string spread = ms(p99) + " / " + ms(max) + " (earliest " + ms(min) + ")";
            std::string target = "—";
            std::string met = "—";
            if (precise) {
                target = "never early, median ≤ 1 ms, p99 ≤ 3 ms";
                std::string missed;
                if (min < 0)
                    missed += "early by up to " + ms(-min) + "; ";
                if (med > kMaxMedianMs)
                    missed += "median too late; ";
                if (p99 > kMaxP99Ms)
                    missed += "p99 too late; ";
                met = missed.empty() ? "yes" : "no: " + missed.substr(0, missed.size() - 2);
            } else if (min < 0) {
                met = "— (early by up to " + ms(-min) + ")";
            }
            bench::printRow(figure, ms(med), spread, target, met);
        }
    }
    return 0;
}
