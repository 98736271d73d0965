/*
 * Checks the conversions and the checked arithmetic with Qt Test: each _data function fills a
 * table, and its test runs once per row, catching a thrown RuntimeError through errorOf to compare
 * its kind or message. The report rows pin down how a bad reply is quoted: cut within 40 units
 * between graphemes, hidden characters and line breaks made visible, and held in an isolate so
 * that the report stays left to right. The product tests also check that flags raised before a
 * call are not charged to it.
 */
#include "conversions.h"
#include "runtimeerror.h"

#include <QTest>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

// QTest data columns need the enum registered as a metatype before addColumn and QFETCH can carry
// it.
Q_DECLARE_METATYPE(RuntimeError::Kind)

namespace {

// The report of a reply that is no whole number, quoting it as given.
QString notANumber(const QString &quote)
{
    // Rebuilds the report as toInt16 does: quotation marks around a first-strong isolate and its
    // closing pop, then the allowed range; the argument must already be cut and made visible.
    return u'"' + QChar(0x2068) + quote + QChar(0x2069) + u'"'
           + QStringLiteral(" is geen geheel getal ; vul een geheel getal in van -32768 tot en met 32767");
}

// Returns the RuntimeError the call throws, or nullopt if it returns; any other exception passes
// through to the test.
std::optional<RuntimeError> errorOf(auto &&call)
{
    try {
        call();
    } catch (const RuntimeError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void toInt16Accepts_data();
    void toInt16Accepts();
    void toInt16Refuses_data();
    void toInt16Refuses();
    void toInt16ReportsWhatWasTyped_data();
    void toInt16ReportsWhatWasTyped();
    void toInt16ShortensLongReplies();

    void toText_data();
    void toText();

    void floorToInt16_data();
    void floorToInt16();
    void floorToInt16Overflows_data();
    void floorToInt16Overflows();

    void checkedProductPasses_data();
    void checkedProductPasses();
    void checkedProductRaises_data();
    void checkedProductRaises();
    void checkedProductIgnoresEarlierFlags();

    void checkedDifference_data();
    void checkedDifference();
    void checkedDifferenceOverflows_data();
    void checkedDifferenceOverflows();
};

void TestConversions::toInt16Accepts_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "7" << 7;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("plus") << "+12" << 12;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("plus zero") << "+0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    // Leading zeros keep the magnitude at 0, so 22 of them in front still leave 32767 in range.
    QTest::newRow("many leading zeros") << "0000000000000000000000032767" << 32767;
    QTest::newRow("surrounding blanks") << " \t 250\t " << 250;
    QTest::newRow("blanks around sign") << "  -40  " << -40;
    // Accepted because 32768 is held in int as the magnitude, one past kMax, before it is negated.
    QTest::newRow("lowest") << "-32768" << -32768;
    QTest::newRow("highest") << "32767" << 32767;
    QTest::newRow("usual delay") << "1500" << 1500;
}

void TestConversions::toInt16Accepts()
{
    QFETCH(QString, reply);
    QFETCH(int, value);
    QCOMPARE(int(toInt16(reply)), value);
}

void TestConversions::toInt16Refuses_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<RuntimeError::Kind>("kind");
    const auto notANumber = RuntimeError::Kind::NotANumber;
    const auto outOfRange = RuntimeError::Kind::OutOfRange;
    // The empty reply, which is also what Cancel gives, is refused in the same way as blanks
    // alone.
    QTest::newRow("empty") << "" << notANumber;
    QTest::newRow("blanks only") << " \t " << notANumber;
    QTest::newRow("word") << "abc" << notANumber;
    QTest::newRow("trailing letters") << "12abc" << notANumber;
    QTest::newRow("space after sign") << "- 5" << notANumber;
    QTest::newRow("space inside") << "1 000" << notANumber;
    QTest::newRow("decimal point") << "1.5" << notANumber;
    QTest::newRow("decimal comma") << "1,5" << notANumber;
    QTest::newRow("exponent") << "1e3" << notANumber;
    QTest::newRow("hexadecimal") << "0x10" << notANumber;
    QTest::newRow("sign alone") << "-" << notANumber;
    QTest::newRow("plus alone") << "+" << notANumber;
    QTest::newRow("two signs") << "--5" << notANumber;
    // Only ASCII 0 to 9 count as digits; digits of other scripts, and a no-break space, which
    // trimming leaves in place, are refused.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << notANumber;
    QTest::newRow("fullwidth digits") << QString::fromUtf8("\uFF11\uFF12") << notANumber;
    QTest::newRow("no-break space") << QString::fromUtf8("\u00A012") << notANumber;
    QTest::newRow("newline") << "12\n" << notANumber;
    QTest::newRow("markup") << "<img src=x>" << notANumber;
    QTest::newRow("one above") << "32768" << outOfRange;
    QTest::newRow("one below") << "-32769" << outOfRange;
    // A 32-bit parse would wrap this to 7; here the magnitude grows 4, 42, 429, 4294, 42949 and
    // then stops, since 42949 exceeds 32768, so the value lands as OutOfRange.
    QTest::newRow("positive overflow of 32 bits") << "4294967303" << outOfRange;
    QTest::newRow("25 digits") << "1234567890123456789012345" << outOfRange;
    QTest::newRow("25 digits negative") << "-1234567890123456789012345" << outOfRange;
    // The magnitude stops at 99999 after five nines, however many follow.
    QTest::newRow("long run of nines") << QString(5000, u'9') << outOfRange;
}

void TestConversions::toInt16Refuses()
{
    QFETCH(QString, reply);
    QFETCH(RuntimeError::Kind, kind);
    const auto error = errorOf([&] { toInt16(reply); });
    QVERIFY(error);
    QCOMPARE(error->kind(), kind);
}

void TestConversions::toInt16ReportsWhatWasTyped_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("message");
    // Each cut row relies on two limits: a grapheme is dropped if it ends past unit 40 of the
    // reply, or if its shown form would push the shown text past 40. With 39 x, a two-unit
    // surrogate pair ends at 41 and is cut; after "1", 45 zero-width spaces keep only four, since
    // each shows as the 8-unit <U+200B> and a fifth would make 41.
    const QString x39 = QString(39, u'x');
    // Not QString::fromUcs4, which drops a leading byte order mark.
    const auto u = [](char32_t c) { return QStringView(QChar::fromUcs4(c)).toString(); };
    const QString family = u(0x1F468) + u(0x200D) + u(0x1F469) + u(0x200D) + u(0x1F467);
    const QString flag = u(0x1F1F3) + u(0x1F1F1);
    const QString ellipsis = u(0x2026);

    QTest::newRow("empty") << ""
                           << "er is geen getal ingevuld ; vul een geheel getal in van -32768 tot en met 32767";
    QTest::newRow("word") << "abc" << notANumber("abc");
    QTest::newRow("out of range") << " 40000 " << "40000 ligt niet tussen -32768 en 32767";
    QTest::newRow("markup stays as typed") << "<b>7</b>" << notANumber("<b>7</b>");

    // Cut at or before the 40th unit, never inside what a reader sees as one character.
    QTest::newRow("surrogate pair beyond the cut") << x39 + u(0x1F600) + "yyy" << notANumber(x39 + ellipsis);
    // The accent joins the e into one grapheme ending at unit 41, so the e goes too.
    QTest::newRow("combining accent beyond the cut") << x39 + "e" + u(0x0301) + "yyy" << notANumber(x39 + ellipsis);
    // Three emoji joined by two zero-width joiners form one 8-unit grapheme, which ends at unit
    // 45.
    QTest::newRow("joined family beyond the cut")
        << QString(37, u'x') + family + "yyy" << notANumber(QString(37, u'x') + ellipsis);
    QTest::newRow("flag beyond the cut") << QString(38, u'x') + flag + "yyy" << notANumber(QString(38, u'x') + ellipsis);
    // The four-unit flag ends exactly at unit 40 and the shown text is 40 units, so it stays; the
    // first y ends at 41 and brings the ellipsis.
    QTest::newRow("flag ending at the cut")
        << QString(36, u'x') + flag + "yyy" << notANumber(QString(36, u'x') + flag + ellipsis);
    QTest::newRow("keycap beyond the cut")
        << QString(38, u'x') + "1" + u(0xFE0F) + u(0x20E3) + "yyy" << notANumber(QString(38, u'x') + ellipsis);
    QTest::newRow("jamo syllable beyond the cut")
        << QString(38, u'x') + u(0x1100) + u(0x1161) + u(0x11A8) + "yyy" << notANumber(QString(38, u'x') + ellipsis);

    // The quote keeps to itself: the report stays left to right, in its own order.
    QTest::newRow("override not closed before the cut")
        << u(0x202E) + "abc" + QString(40, u'x') + u(0x202C)
        << notANumber("<U+202E>abc" + QString(29, u'x') + ellipsis);
    // The Hebrew letters are shown unchanged; the test still requires the whole report not to read
    // right to left.
    QTest::newRow("right-to-left reply") << u(0x05E9) + u(0x05DC) + u(0x05D5) + u(0x05DD)
                                         << notANumber(u(0x05E9) + u(0x05DC) + u(0x05D5) + u(0x05DD));

    // What shows nothing is marked, and the quote stays on one line.
    QTest::newRow("zero-width space") << "12" + u(0x200B) << notANumber("12<U+200B>");
    QTest::newRow("byte order mark") << u(0xFEFF) + "12" << notANumber("<U+FEFF>12");
    QTest::newRow("column of lines") << "1\n2\n3" << notANumber("1\u23CE2\u23CE3");
    // A \r\n pair is one grapheme and one mark, while a lone \r is a mark of its own.
    QTest::newRow("windows line breaks") << "1\r\n2\r3" << notANumber("1\u23CE2\u23CE3");
    // Each pair is two units of the reply but one shown mark, so the 21st pair ends at unit 42 and
    // only 20 marks are shown.
    QTest::newRow("many windows line breaks")
        << QString("\r\n").repeated(30) << notANumber(QString(20, QChar(0x23CE)) + ellipsis);
    // Tabs are trimmed only at the ends; inside the reply, a tab is a control character and is
    // shown as a code.
    QTest::newRow("tab inside") << "1\t2" << notANumber("1<U+0009>2");
    // Marks count towards the length, or a run of them would outgrow the message box.
    QTest::newRow("run of zero-width spaces")
        << "1" + QString(45, QChar(0x200B)) << notANumber("1" + QString("<U+200B>").repeated(4) + ellipsis);
}

void TestConversions::toInt16ReportsWhatWasTyped()
{
    QFETCH(QString, reply);
    QFETCH(QString, message);
    const auto error = errorOf([&] { toInt16(reply); });
    QVERIFY(error);
    QCOMPARE(error->message(), message);
    QVERIFY(!error->message().isRightToLeft());
}

// Both reports of a 6000-unit reply pass through the same cut, the word as a quote and the nines
// as bare text, so each stays short and ends in an ellipsis.
void TestConversions::toInt16ShortensLongReplies()
{
    const QString word = QString(6000, u'x');
    const auto error = errorOf([&] { toInt16(word); });
    QVERIFY(error);
    QVERIFY2(error->message().size() < 200, qPrintable(error->message()));
    QVERIFY(error->message().contains(u"xxxx"));
    QVERIFY(error->message().contains(QChar(0x2026)));

    const auto range = errorOf([&] { toInt16(QString(6000, u'9')); });
    QVERIFY(range);
    QVERIFY(range->message().size() < 200);
    QVERIFY(range->message().contains(QChar(0x2026)));
}

void TestConversions::toText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("digit") << 7 << "7";
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("negative") << -3 << "-3";
    QTest::newRow("lowest") << -32768 << "-32768";
    QTest::newRow("highest") << 32767 << "32767";
}

void TestConversions::toText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // The :: picks the free function, which the slot of the same name would otherwise hide; the
    // same holds below.
    QCOMPARE(::toText(std::int16_t(value)), text);
}

void TestConversions::floorToInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("floor");
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("just below one") << std::nextafter(1.0, 0.0) << 0;
    // The largest double below 1 is the most that randomNext can return; ten times it stays below
    // 10 and floors to 9, so a drawn digit never reaches 10.
    QTest::newRow("ten times largest below one") << 10 * std::nextafter(1.0, 0.0) << 9;
    QTest::newRow("nine and a half") << 9.5 << 9;
    QTest::newRow("negative fraction") << -0.5 << -1;
    QTest::newRow("negative zero") << -0.0 << 0;
    QTest::newRow("highest") << 32767.99 << 32767;
    QTest::newRow("lowest") << -32768.0 << -32768;
}

void TestConversions::floorToInt16()
{
    QFETCH(double, value);
    QFETCH(int, floor);
    QCOMPARE(int(::floorToInt16(value)), floor);
}

void TestConversions::floorToInt16Overflows_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("one above") << 32768.0;
    // This floors to -32769, one below kMin.
    QTest::newRow("just below lowest") << -32768.01;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
}

void TestConversions::floorToInt16Overflows()
{
    QFETCH(double, value);
    const auto error = errorOf([&] { ::floorToInt16(value); });
    QVERIFY(error);
    QCOMPARE(error->kind(), RuntimeError::Kind::Overflow);
}

void TestConversions::checkedProductPasses_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("product");
    const double belowOne = std::nextafter(1.0, 0.0);
    QTest::newRow("ten times zero") << 10.0 << 0.0 << 0.0;
    QTest::newRow("ten times largest below one") << 10.0 << belowOne << 10 * belowOne;
    // 0.1 has no exact binary form, so the product raises the inexact flag, which checkedProduct
    // does not test.
    QTest::newRow("inexact") << 10.0 << 0.1 << 10 * 0.1;
    // The result is subnormal and raises underflow, which is also left untested.
    QTest::newRow("underflow") << DBL_MIN << 1e-10 << DBL_MIN * 1e-10;
}

void TestConversions::checkedProductPasses()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, product);
    QCOMPARE(checkedProduct(a, b), product);
}

void TestConversions::checkedProductRaises_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("overflow") << DBL_MAX << 10.0;
    QTest::newRow("infinity times zero") << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("signalling NaN") << 10.0 << std::numeric_limits<double>::signaling_NaN();
}

void TestConversions::checkedProductRaises()
{
    QFETCH(double, a);
    QFETCH(double, b);
    const auto error = errorOf([&] { checkedProduct(a, b); });
    QVERIFY(error);
    QCOMPARE(error->kind(), RuntimeError::Kind::FloatingPoint);
}

void TestConversions::checkedProductIgnoresEarlierFlags()
{
    // A fault flagged by earlier work is not this product's.
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    // checkedProduct clears the flags before it multiplies, so 2.5 comes back despite the flags
    // raised just before.
    QCOMPARE(checkedProduct(10.0, 0.25), 2.5);
}

void TestConversions::checkedDifference_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("difference");
    QTest::newRow("start state") << 0 << 0 << 0;
    QTest::newRow("exercise") << 7 << 3 << 4;
    QTest::newRow("negative") << 3 << 9 << -6;
    QTest::newRow("highest") << 32766 << -1 << 32767;
    QTest::newRow("lowest") << -32767 << 1 << -32768;
}

void TestConversions::checkedDifference()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, difference);
    QCOMPARE(int(::checkedDifference(std::int16_t(a), std::int16_t(b))), difference);
}

void TestConversions::checkedDifferenceOverflows_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("one above") << 32767 << -1;
    QTest::newRow("one below") << -32768 << 1;
    // 32767 - (-32768) = 65535, the widest difference of two 16-bit values, which int still holds,
    // so the range check and not a wrap reports it.
    QTest::newRow("widest") << 32767 << -32768;
}

void TestConversions::checkedDifferenceOverflows()
{
    QFETCH(int, a);
    QFETCH(int, b);
    const auto error = errorOf([&] { ::checkedDifference(std::int16_t(a), std::int16_t(b)); });
    QVERIFY(error);
    QCOMPARE(error->kind(), RuntimeError::Kind::Overflow);
}

// The tests need no window system, so a main built on QCoreApplication runs them.
QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
