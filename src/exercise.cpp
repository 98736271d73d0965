#include "exercise.h"

bool admitsWhole(std::int16_t lowerBound, std::int16_t upperBound)
{
    // Compared in int: a span or a bound plus one in 16 bits wraps at the range's ends.
    for (int whole = 1; whole <= 9; ++whole) {
        if (lowerBound < whole && whole < upperBound)
            return true;
    }
    return false;
}
