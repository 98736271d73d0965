#pragma once

#include <QString>

#include <exception>

// An error that ends the handler in which it arises; the window reports it and carries on.
class RuntimeError : public std::exception
{
public:
    enum class Kind {
        NotANumber,    // a reply that is no whole number
        OutOfRange,    // a reply whose number does not fit 16 bits
        Overflow,      // a 16-bit result that does not fit
        FloatingPoint, // an invalid operation, division by zero or overflow in floating point
        TooLong,       // a reply longer than the prompt takes
    };

    RuntimeError(Kind kind, QString message);

    Kind kind() const noexcept { return m_kind; }
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Kind m_kind;
    QString m_message;
    QByteArray m_utf8;
};
