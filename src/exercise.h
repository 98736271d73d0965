#pragma once

#include <cstdint>

// Whether some whole from 1 to 9 lies strictly between the bounds; without one
// the draw would never end.
bool admitsWhole(std::int16_t lowerBound, std::int16_t upperBound);
