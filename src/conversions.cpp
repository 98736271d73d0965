#include "conversions.h"

#include "runtimeerror.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

constexpr int kMin = std::numeric_limits<std::int16_t>::min();
constexpr int kMax = std::numeric_limits<std::int16_t>::max();

// A reply of thousands of characters must not flood the message box.
constexpr qsizetype kShownReplyLength = 40;

const QString kAllowed = QStringLiteral(" ; vul een geheel getal in van -32768 tot en met 32767");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLineBreak(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// What a reader sees as one character, as a report shows it: on one line, with line breaks and
// characters that show nothing made visible, so that "12" and a zero-width space does not look
// like a valid 12.
QString visible(QStringView grapheme)
{
    const QChar lineBreak(0x23CE); // ⏎
    // A Windows line break is one break.
    if (grapheme == u"\r\n")
        return lineBreak;
    QString text;
    for (const char32_t c : grapheme.toUcs4()) {
        const auto category = QChar::category(c);
        if (isLineBreak(c))
            text += lineBreak;
        else if (category == QChar::Other_Control || category == QChar::Other_Format)
            text += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
        else
            text += QStringView(QChar::fromUcs4(c));
    }
    return text;
}

// A reply as a report quotes it: at most kShownReplyLength units of the reply and of what is
// shown of them, cut between characters as a reader sees them, never inside one. Bounding what
// is shown keeps a run of marks, which no line break can split, inside the message box.
QString shown(const QString &reply)
{
    QString text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, reply);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; start = end, end = graphemes.toNextBoundary()) {
        const QString piece = visible(QStringView(reply).sliced(start, end - start));
        if (end > kShownReplyLength || text.size() + piece.size() > kShownReplyLength)
            return text + QChar(0x2026); // …
        text += piece;
    }
    return text;
}

// Isolated, the quote can neither turn the report right to left nor reorder its words.
QString quoted(const QString &reply)
{
    return u'"' + QChar(0x2068) + shown(reply) + QChar(0x2069) + u'"';
}

[[noreturn]] void overflow()
{
    throw RuntimeError(RuntimeError::Kind::Overflow,
                       QStringLiteral("overloop : de uitkomst ligt niet tussen -32768 en 32767"));
}

} // namespace

std::int16_t toInt16(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const QString reply = text.mid(begin, end - begin);
    if (reply.isEmpty())
        throw RuntimeError(RuntimeError::Kind::NotANumber,
                           QStringLiteral("er is geen getal ingevuld") + kAllowed);

    qsizetype i = 0;
    const bool negative = reply[0] == u'-';
    if (negative || reply[0] == u'+')
        ++i;
    if (i == reply.size())
        throw RuntimeError(RuntimeError::Kind::NotANumber,
                           quoted(reply) + QStringLiteral(" is geen geheel getal") + kAllowed);

    // Saturate just past the range so that no length of digits can overflow the sum.
    int magnitude = 0;
    for (; i < reply.size(); ++i) {
        if (!isAsciiDigit(reply[i]))
            throw RuntimeError(RuntimeError::Kind::NotANumber,
                               quoted(reply) + QStringLiteral(" is geen geheel getal") + kAllowed);
        if (magnitude <= kMax + 1)
            magnitude = magnitude * 10 + (reply[i].unicode() - u'0');
    }
    const int value = negative ? -magnitude : magnitude;
    if (value < kMin || value > kMax)
        throw RuntimeError(RuntimeError::Kind::OutOfRange,
                           shown(reply) + QStringLiteral(" ligt niet tussen -32768 en 32767"));
    return static_cast<std::int16_t>(value);
}

QString toText(std::int16_t value)
{
    return QString::number(value);
}

std::int16_t floorToInt16(double value)
{
    const double floored = std::floor(value);
    // Written so that NaN fails the test too.
    if (!(floored >= kMin && floored <= kMax))
        overflow();
    return static_cast<std::int16_t>(floored);
}

double checkedProduct(double a, double b)
{
    constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    // volatile keeps the compiler from folding or moving the product past the flag test.
    volatile double x = a;
    volatile double y = b;
    std::feclearexcept(kFaults);
    volatile double product = x * y;
    if (std::fetestexcept(kFaults))
        throw RuntimeError(RuntimeError::Kind::FloatingPoint,
                           QStringLiteral("rekenfout : ongeldige bewerking of overloop met kommagetallen"));
    return product;
}

std::int16_t checkedDifference(std::int16_t a, std::int16_t b)
{
    const int difference = int(a) - int(b);
    if (difference < kMin || difference > kMax)
        overflow();
    return static_cast<std::int16_t>(difference);
}
