/*
 * Runs FormTimer through QTest slots, each slot with its own instance, and watches firings through
 * its timer signal with QSignalSpy or a connected lambda. The rules checked are these: it starts
 * disabled with interval 0, and enabling a running timer leaves the countdown alone. Putting an
 * interval restarts the countdown only while enabled. Zero and negative intervals fire at a later
 * event-loop turn, not inside the call. The handler is never re-entered from a nested event loop,
 * and a handler may delete the timer.
 */
#include "formtimer.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// A firing in between would reset remainingTime and spoil the comparisons made against it.
constexpr int kLong = 100000; // never due within a test

} // namespace

class TestFormTimer : public QObject
{
    Q_OBJECT

private slots:
    void startsDisabled();
    void enablingStartsTheCountdown();
    void enablingARunningTimerChangesNothing();
    void intervalPutRestartsTheCountdown_data();
    void intervalPutRestartsTheCountdown();
    void intervalPutOnDisabledTimerOnlyStores();
    void firesRepeatedlyWhileEnabled();
    void disablingStopsFiring();
    void zeroAndNegativeFireAtNextTurn_data();
    void zeroAndNegativeFireAtNextTurn();
    void switchingBetweenZeroAndPositiveKeepsOneCountdown();
    void handlerIsNeverEnteredTwice_data();
    void handlerIsNeverEnteredTwice();
    void handlerMayDeleteTheTimer_data();
    void handlerMayDeleteTheTimer();
};

void TestFormTimer::startsDisabled()
{
    FormTimer timer;
    QVERIFY(!timer.enabled());
    QCOMPARE(timer.interval(), 0);
}

void TestFormTimer::enablingStartsTheCountdown()
{
    FormTimer timer;
    QSignalSpy fired(&timer, &FormTimer::timer);
    timer.setInterval(20);
    timer.setEnabled(true);
    QVERIFY(timer.enabled());
    QVERIFY(fired.wait(5000));
}

void TestFormTimer::enablingARunningTimerChangesNothing()
{
    FormTimer timer;
    timer.setInterval(kLong);
    timer.setEnabled(true);
    QTest::qWait(50);
    const int before = timer.remainingTime();
    // After 50 ms of running, at most kLong - 50 can remain; a restart would raise it again.
    QVERIFY(before <= kLong - 50);
    timer.setEnabled(true);
    // A second setEnabled(true) that restarted the countdown would lift remainingTime above the
    // earlier reading.
    QVERIFY(timer.remainingTime() <= before);
}

void TestFormTimer::intervalPutRestartsTheCountdown_data()
{
    QTest::addColumn<int>("newInterval");
    // The same value must restart the countdown too, so it is the put itself, not a change of
    // value, that starts a new countdown.
    QTest::newRow("same value") << kLong;
    QTest::newRow("other value") << kLong + 1000;
}

void TestFormTimer::intervalPutRestartsTheCountdown()
{
    QFETCH(int, newInterval);
    FormTimer timer;
    timer.setInterval(kLong);
    timer.setEnabled(true);
    QTest::qWait(50);
    const int before = timer.remainingTime();
    timer.setInterval(newInterval);
    QCOMPARE(timer.interval(), newInterval);
    QVERIFY(timer.enabled());
    QVERIFY2(timer.remainingTime() > before, qPrintable(QString::number(timer.remainingTime())));
}

void TestFormTimer::intervalPutOnDisabledTimerOnlyStores()
{
    FormTimer timer;
    QSignalSpy fired(&timer, &FormTimer::timer);
    timer.setInterval(5);
    QCOMPARE(timer.interval(), 5);
    QVERIFY(!timer.enabled());
    QTest::qWait(50);
    // With a 5 ms interval, ten intervals pass during the 50 ms wait without a single firing while
    // disabled.
    QCOMPARE(fired.count(), 0);
}

void TestFormTimer::firesRepeatedlyWhileEnabled()
{
    FormTimer timer;
    QSignalSpy fired(&timer, &FormTimer::timer);
    timer.setInterval(5);
    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(fired.count() >= 3, 5000);
    QVERIFY(timer.enabled());
}

void TestFormTimer::disablingStopsFiring()
{
    FormTimer timer;
    QSignalSpy fired(&timer, &FormTimer::timer);
    timer.setInterval(5);
    timer.setEnabled(true);
    QVERIFY(fired.wait(5000));
    timer.setEnabled(false);
    QVERIFY(!timer.enabled());
    // A stopped timer reports -1 as its remaining time.
    QCOMPARE(timer.remainingTime(), -1);
    const int count = fired.count();
    QTest::qWait(50);
    QCOMPARE(fired.count(), count);
}

void TestFormTimer::zeroAndNegativeFireAtNextTurn_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("zero") << 0;
    QTest::newRow("minus one") << -1;
    QTest::newRow("lowest") << -32768;
}

void TestFormTimer::zeroAndNegativeFireAtNextTurn()
{
    QFETCH(int, interval);
    FormTimer timer;
    QSignalSpy fired(&timer, &FormTimer::timer);
    timer.setEnabled(true);
    timer.setInterval(interval);
    QCOMPARE(timer.interval(), interval);
    QVERIFY(timer.enabled());
    // Nothing has fired yet: setInterval does not emit inside the call, even for zero or a
    // negative value, and the firing comes only once the event loop runs.
    QCOMPARE(fired.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(fired.count() >= 1, 5000);
}

void TestFormTimer::switchingBetweenZeroAndPositiveKeepsOneCountdown()
{
    FormTimer timer;
    QSignalSpy fired(&timer, &FormTimer::timer);
    timer.setEnabled(true);
    timer.setInterval(0);
    QTRY_VERIFY_WITH_TIMEOUT(fired.count() >= 1, 5000);

    // The zero-interval firing must not go on beside the long countdown.
    timer.setInterval(kLong);
    const int count = fired.count();
    QTest::qWait(50);
    QCOMPARE(fired.count(), count);
    // A countdown freshly started by the put still has nearly all of kLong left.
    QVERIFY(timer.remainingTime() > kLong - 1000);

    timer.setInterval(-1);
    QTRY_VERIFY_WITH_TIMEOUT(fired.count() > count, 5000);
    timer.setEnabled(false);
    const int stopped = fired.count();
    QTest::qWait(50);
    QCOMPARE(fired.count(), stopped);
}

void TestFormTimer::handlerIsNeverEnteredTwice_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("handlingMs"); // how long each handler keeps a nested event loop running
    // Each handler stays inside for three intervals (150 ms against 50), so several firings fall
    // due while it is still running.
    QTest::newRow("positive") << 50 << 150;
    QTest::newRow("zero") << 0 << 50;
}

void TestFormTimer::handlerIsNeverEnteredTwice()
{
    QFETCH(int, interval);
    QFETCH(int, handlingMs);

    FormTimer timer;
    int depth = 0;
    int deepest = 0;
    int handled = 0;
    // As a modal message box does, the handler runs the event loop for several intervals.
    connect(&timer, &FormTimer::timer, this, [&] {
        deepest = std::max(deepest, ++depth);
        QEventLoop nested;
        QTimer::singleShot(handlingMs, &nested, &QEventLoop::quit);
        nested.exec();
        --depth;
        ++handled;
    });
    timer.setInterval(interval);
    timer.setEnabled(true);

    // The countdown goes on: firings keep coming once each handler has returned.
    QTRY_VERIFY_WITH_TIMEOUT(handled >= 3, 10000);
    timer.setEnabled(false);
    // Disabling does not end a handler that is already running, so wait for its nested loop to
    // quit.
    QTRY_COMPARE(depth, 0);
    // A deepest value of 1 means no firing arrived while a handler's nested loop was running.
    QCOMPARE(deepest, 1);
}

void TestFormTimer::handlerMayDeleteTheTimer_data()
{
    QTest::addColumn<Qt::TimerType>("type");
    QTest::addColumn<int>("interval");
    // A precise positive interval runs on the kernel's timer, the others on a QTimer.
    QTest::newRow("precise, positive") << Qt::PreciseTimer << 5;
    QTest::newRow("precise, zero") << Qt::PreciseTimer << 0;
    QTest::newRow("coarse, positive") << Qt::CoarseTimer << 5;
    QTest::newRow("coarse, zero") << Qt::CoarseTimer << 0;
}

// As with a QTimer, a handler may delete its timer; a use after free shows under the sanitizer.
void TestFormTimer::handlerMayDeleteTheTimer()
{
    QFETCH(Qt::TimerType, type);
    QFETCH(int, interval);

    // Built on the heap with no parent, so that the handler can delete it; the timer type chooses
    // between the two paths named in the data comment.
    auto *timer = new FormTimer(nullptr, type);
    int handled = 0;
    connect(timer, &FormTimer::timer, this, [&] {
        ++handled;
        delete timer;
        // Clearing the captured pointer is what ends the wait below.
        timer = nullptr;
    });
    timer->setInterval(interval);
    timer->setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(!timer, 5000);
    // Let anything the firing left behind in the event loop run.
    QTest::qWait(20);
    // Exactly one handling: the deleted timer leaves nothing behind that fires again.
    QCOMPARE(handled, 1);
}

QTEST_GUILESS_MAIN(TestFormTimer)
#include "tst_formtimer.moc"
