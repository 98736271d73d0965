/*
 * Checks admitsWhole against a table of 16-bit bound pairs: the rows expect true exactly when some
 * whole from 1 to 9 lies strictly between lower and upper, and they reach both ends of the 16-bit
 * range.
 */
#include "exercise.h"

#include <QTest>

class TestExercise : public QObject
{
    Q_OBJECT

private slots:
    void admitsWhole_data();
    void admitsWhole();
};

void TestExercise::admitsWhole_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("admits");

    // Both bounds are excluded, so nothing lies strictly between 4 and 5, and the wholes between 9
    // and 20 are all above 9.
    QTest::newRow("4 and 5") << 4 << 5 << false;
    QTest::newRow("9 and 20") << 9 << 20 << false;
    QTest::newRow("5 and 3") << 5 << 3 << false;
    QTest::newRow("0 and 0") << 0 << 0 << false;
    QTest::newRow("0 and -1") << 0 << -1 << false;
    QTest::newRow("0 and 1") << 0 << 1 << false;
    QTest::newRow("9 and 10") << 9 << 10 << false;
    QTest::newRow("32767 and 32767") << 32767 << 32767 << false;
    QTest::newRow("8 and -32768") << 8 << -32768 << false;
    QTest::newRow("-32768 and -32768") << -32768 << -32768 << false;
    QTest::newRow("-32768 and 1") << -32768 << 1 << false;
    QTest::newRow("0 and 2") << 0 << 2 << true;
    QTest::newRow("8 and 10") << 8 << 10 << true;
    QTest::newRow("-1 and 2") << -1 << 2 << true;
    QTest::newRow("3 and 5") << 3 << 5 << true;
    QTest::newRow("-32768 and 32767") << -32768 << 32767 << true;
    QTest::newRow("8 and 32767") << 8 << 32767 << true;
    QTest::newRow("-32768 and 2") << -32768 << 2 << true;
}

void TestExercise::admitsWhole()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(bool, admits);
    // The data columns are int, so each value is narrowed to std::int16_t here; every row's values
    // fit.
    QCOMPARE(::admitsWhole(std::int16_t(lower), std::int16_t(upper)), admits);
}

QTEST_GUILESS_MAIN(TestExercise)
#include "tst_exercise.moc"
