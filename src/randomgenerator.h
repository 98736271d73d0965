#pragma once

#include "randomsource.h"

#include <cstdint>
#include <functional>
#include <random>

class RandomGenerator : public RandomSource
{
public:
    using Clock = std::function<std::uint64_t()>;

    RandomGenerator();
    RandomGenerator(std::uint64_t seed, Clock clock);

    // The new state depends on the old one as well as on the clock, so two reseeds
    // within one clock tick still lead to different numbers.
    void randomize() override;
    double randomNext() override;

    // Never 1.0: the top 53 bits, scaled by 2^-53.
    static double toUnit(std::uint64_t bits);

    static std::uint64_t systemClock();

private:
    std::mt19937_64 m_engine;
    Clock m_clock;
};
