#pragma once

#include <QString>

#include <cstdint>

// Conversions and checked arithmetic of the drill. Each failure throws a RuntimeError.

// A reply typed by the user: optional spaces or tabs, an optional sign, decimal digits,
// optional spaces or tabs; the value must fit 16 bits.
std::int16_t toInt16(const QString &text);

// Plain decimal, no leading space.
QString toText(std::int16_t value);

// The floor of value; NaN or a floor outside 16 bits overflows.
std::int16_t floorToInt16(double value);

// a times b; an invalid operation, a division by zero or an overflow throws,
// an inexact or underflowing result does not.
double checkedProduct(double a, double b);

// a minus b in 16 bits; a result that does not fit overflows.
std::int16_t checkedDifference(std::int16_t a, std::int16_t b);
