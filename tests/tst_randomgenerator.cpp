/*
 * Tests RandomGenerator with its clock passed in as a callable, mostly frozen at one value, so
 * that draws repeat for a given seed and clock. It checks that toUnit maps the 64-bit range onto
 * [0,1) and that draws stay within it. It also checks that randomize mixes both the state and the
 * clock, and that reseeding before every pair still yields evenly spread digits.
 */
#include "randomgenerator.h"

#include <QTest>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

std::vector<double> drawn(RandomGenerator &generator, int count)
{
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(generator.randomNext());
    return numbers;
}

RandomGenerator::Clock frozenClock(std::uint64_t now)
{
    // Every call returns the same time, as if within a single clock tick.
    return [now] { return now; };
}

} // namespace

class TestRandomGenerator : public QObject
{
    Q_OBJECT

private slots:
    void unitIntervalEnds();
    void staysInUnitInterval();
    void sameSeedAndClockRepeat();
    void reseedWithinOneTickGivesFreshPairs();
    void reseedMixesStateAndClock();
    void digitsAreEven();
};

void TestRandomGenerator::unitIntervalEnds()
{
    QCOMPARE(RandomGenerator::toUnit(0), 0.0);
    const double top = RandomGenerator::toUnit(std::numeric_limits<std::uint64_t>::max());
    QVERIFY(top < 1.0);
    QCOMPARE(top, std::nextafter(1.0, 0.0));
    // Ten times the largest number still floors to a digit.
    QCOMPARE(std::floor(10 * top), 9.0);
}

void TestRandomGenerator::staysInUnitInterval()
{
    RandomGenerator generator(1, frozenClock(0));
    for (double r : drawn(generator, 100000))
        QVERIFY(r >= 0.0 && r < 1.0);
}

void TestRandomGenerator::sameSeedAndClockRepeat()
{
    RandomGenerator a(42, frozenClock(1000));
    RandomGenerator b(42, frozenClock(1000));
    a.randomize();
    b.randomize();
    QCOMPARE(drawn(a, 10), drawn(b, 10));
}

void TestRandomGenerator::reseedWithinOneTickGivesFreshPairs()
{
    // A clock that does not move must not bring back the same pair after each reseed.
    RandomGenerator generator(7, frozenClock(123456789));
    std::set<std::pair<int, int>> pairs;
    std::pair<int, int> previous{-1, -1};
    int repeats = 0;
    for (int i = 0; i < 1000; ++i) {
        generator.randomize();
        const std::pair<int, int> pair{int(10 * generator.randomNext()), int(10 * generator.randomNext())};
        // Each pair has a chance of one in a hundred, so 1000 reseeds expect about 10 repeats of
        // the pair just before; a limit of 30 leaves room for chance.
        repeats += pair == previous;
        previous = pair;
        pairs.insert(pair);
    }
    // All 100 digit pairs, from (0,0) to (9,9), must turn up.
    QCOMPARE(int(pairs.size()), 100);
    QVERIFY2(repeats < 30, qPrintable(QString::number(repeats)));
}

void TestRandomGenerator::reseedMixesStateAndClock()
{
    RandomGenerator seedA(1, frozenClock(5));
    RandomGenerator seedB(2, frozenClock(5));
    seedA.randomize();
    seedB.randomize();
    QVERIFY(drawn(seedA, 4) != drawn(seedB, 4));

    RandomGenerator early(1, frozenClock(5));
    RandomGenerator late(1, frozenClock(6));
    // Same seed, with clocks one apart: the clock alone must change the draws.
    early.randomize();
    late.randomize();
    QVERIFY(drawn(early, 4) != drawn(late, 4));
}

void TestRandomGenerator::digitsAreEven()
{
    // Reseeded before every pair, as the drill does; each digit within 3% of a tenth.
    std::uint64_t now = 0;
    // The clock moves 1000 on each call, so every reseed sees a new time.
    RandomGenerator generator(2024, [&now] { return now += 1000; });
    std::array<int, 10> counts{};
    constexpr int kPairs = 100000;
    for (int i = 0; i < kPairs; ++i) {
        generator.randomize();
        ++counts[int(10 * generator.randomNext())];
        ++counts[int(10 * generator.randomNext())];
    }
    // 200000 digits make 20000 the expected count for each digit, and 3% of that allows 600 either
    // way.
    for (int count : counts)
        QVERIFY2(std::abs(count - kPairs / 5) < kPairs / 5 * 0.03, qPrintable(QString::number(count)));
}

QTEST_GUILESS_MAIN(TestRandomGenerator)
#include "tst_randomgenerator.moc"
