// What a very long paste into a prompt costs: the real window asks through its real dialogs,
// Ctrl+V puts 10,000,000 characters into the box and Enter answers; timed from the paste to
// the report that refuses the reply, with the peak memory growth over the same span. A box
// that took all of it would freeze the window for seconds and hold hundreds of MiB.
// Prints one row for the time and one for the memory for bench/run.sh.
// Usage: long_paste [REPETITIONS]
// REPETITIONS overrides the count, for a quick look.

#include "benchtable.h"
#include "qtdialogs.h"
#include "randomgenerator.h"
#include "ulmifor.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr qsizetype kPasteLength = 10'000'000;
constexpr int kRepetitions = 15;
constexpr double kMaxPasteMs = 100.0;
constexpr double kMaxGrowthMiB = 16.0;
constexpr int kGuardMs = 60'000;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "long_paste: %s\n", message.c_str());
    std::exit(1);
}

double ownStatusKiB(const std::string &field)
{
    const double kib = bench::statusKiB("self", field);
    if (std::isnan(kib))
        fail("no " + field + " in /proc/self/status");
    return kib;
}

// Lowers VmHWM to the present VmRSS, so that the peak read later is this span's own.
void resetPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    if (!clearRefs)
        fail("cannot write /proc/self/clear_refs to reset the peak");
}

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says this for every dialog it shows; it would bury the progress lines.
void quietSizeHints(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        defaultHandler(type, context, message);
}

struct Sample
{
    double ms;
    double growthMiB;
};

// Answers the prompt with the paste and closes the report, timing the span between the two
// from the report's show event itself. Any later prompt is cancelled, so that the handler ends
// and the repetition can fail.
class PasteDriver : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *prompt = qobject_cast<QInputDialog *>(watched)) {
            // The dialog's own event loop is not running yet while it is being shown.
            if (++prompts == 1)
                QTimer::singleShot(0, prompt, [this, prompt] { paste(prompt); });
            else
                QTimer::singleShot(0, prompt, &QDialog::reject);
        } else if (auto *report = qobject_cast<QMessageBox *>(watched)) {
            if (++reports == 1 && clock.isValid()) {
                elapsedNs = clock.nsecsElapsed();
                peakKiB = ownStatusKiB("VmHWM");
                reportText = report->text();
            }
            QTimer::singleShot(0, report, &QDialog::accept);
        }
        return false;
    }

    void reset()
    {
        prompts = 0;
        reports = 0;
        kept = 0;
        elapsedNs = -1;
        clock.invalidate();
    }

    int prompts = 0;
    int reports = 0;
    qsizetype kept = 0;
    qint64 elapsedNs = -1;
    double baselineKiB = 0;
    double peakKiB = 0;
    QString reportText;

private:
    void paste(QInputDialog *prompt)
    {
        auto *box = prompt->findChild<QLineEdit *>();
        if (!box)
            fail("the prompt has no line edit");
        // What the allocator kept from the last paste is handed back first, so that each
        // paste's peak is its own and not hidden in memory left over from the one before.
        malloc_trim(0);
        resetPeak();
        baselineKiB = ownStatusKiB("VmRSS");
        clock.start();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        kept = box->text().size();
        QTest::keyClick(box, Qt::Key_Return);
    }

    QElapsedTimer clock;
};

Sample pasteOnce(QPushButton *command1, PasteDriver &driver)
{
    driver.reset();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout,
                     [] { fail("no report within " + std::to_string(kGuardMs / 1000) + " s of a press of start"); });
    guard.start(kGuardMs);
    command1->click();
    guard.stop();

    if (driver.prompts > 1)
        fail("a later prompt opened: the pasted reply was taken, not refused");
    if (driver.prompts == 0 || driver.kept == 0)
        fail("the paste did not reach the prompt's box");
    if (driver.reports != 1 || driver.elapsedNs < 0)
        fail("no report followed the paste");
    return {double(driver.elapsedNs) / 1e6, (driver.peakKiB - driver.baselineKiB) / 1024.0};
}

std::string grouped(qsizetype count)
{
    const std::string digits = std::to_string(count);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string ms(double value)
{
    return bench::fixed(value, 2) + " ms";
}

std::string mib(double value)
{
    return bench::fixed(value, 1) + " MiB";
}

} // namespace

int main(int argc, char *argv[])
{
    defaultHandler = qInstallMessageHandler(quietSizeHints);
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : kRepetitions;
    if (repetitions < 1)
        fail("REPETITIONS must be at least 1");

    QtDialogs dialogs;
    RandomGenerator random(20261214, RandomGenerator::systemClock);
    Ulmifor window(dialogs, random);
    dialogs.setParentWindow(&window);
    window.show();
    QCoreApplication::processEvents();
    auto *command1 = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    if (!command1)
        fail("the window lacks Command1");

    // Zeros and a final 7 make a number whole or cut anywhere, so only a refusal brings a report.
    QString reply(kPasteLength, u'0');
    reply[kPasteLength - 1] = u'7';
    QApplication::clipboard()->setText(reply);
    if (QApplication::clipboard()->text().size() != kPasteLength)
        fail("the clipboard did not keep the text");

    PasteDriver driver;
    app.installEventFilter(&driver);
    // Fonts, text layout and the dialogs' first construction are paid for here, not counted.
    const Sample warmUp = pasteOnce(command1, driver);
    std::fprintf(stderr, "long paste, warm-up: %.2f ms to the report, +%.2f MiB at the peak; the box kept %lld "
                 "characters; the report: %s\n",
                 warmUp.ms, warmUp.growthMiB, (long long)driver.kept, qPrintable(driver.reportText));

    std::vector<double> pasteMs, growthMiB;
    for (int i = 0; i < repetitions; ++i) {
        const Sample sample = pasteOnce(command1, driver);
        pasteMs.push_back(sample.ms);
        growthMiB.push_back(sample.growthMiB);
        std::fprintf(stderr, "long paste %d/%d: %.2f ms to the report, +%.2f MiB at the peak\n", i + 1, repetitions,
                     sample.ms, sample.growthMiB);
    }

    const std::string characters = grouped(kPasteLength) + " characters";
    const std::string runs = std::to_string(repetitions) + " runs";
    const double medianMs = bench::median(pasteMs);
    const double medianMiB = bench::median(growthMiB);
    // A peak is a limit: every run must keep within it, not just the middle one.
    const double maxMiB = bench::maximum(growthMiB);
    bench::printRow("Paste of " + characters + " into a prompt, to its report, " + runs, ms(medianMs),
                    "– / " + ms(bench::maximum(pasteMs)), "≤ " + bench::fixed(kMaxPasteMs, 0) + " ms",
                    medianMs <= kMaxPasteMs ? "yes" : "no");
    bench::printRow("Peak memory growth, paste of " + characters + ", " + runs, mib(medianMiB),
                    "– / " + mib(maxMiB), "≤ " + bench::fixed(kMaxGrowthMiB, 0) + " MiB at every run",
                    maxMiB <= kMaxGrowthMiB ? "yes" : "no");
    return 0;
}
