/*
 * Produces uniform numbers in [0, 1) from a 64-bit Mersenne Twister; the default seed joins two
 * random_device draws into one word, and randomize() reseeds from the engine's next output mixed
 * with the injected clock.
 */
#include "randomgenerator.h"

#include <chrono>
#include <utility>

RandomGenerator::RandomGenerator()
    : RandomGenerator((std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}(), systemClock)
{
}

RandomGenerator::RandomGenerator(std::uint64_t seed, Clock clock)
    : m_engine(seed), m_clock(std::move(clock))
{
}

void RandomGenerator::randomize()
{
    // Spread the clock's few changing low bits over the whole word before mixing.
    constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;
    m_engine.seed(m_engine() ^ (m_clock() * kGoldenRatio));
}

double RandomGenerator::randomNext()
{
    return toUnit(m_engine());
}

double RandomGenerator::toUnit(std::uint64_t bits)
{
    // The shift keeps 53 bits, as many as a double holds exactly.
    return double(bits >> 11) * 0x1.0p-53;
}

std::uint64_t RandomGenerator::systemClock()
{
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}
