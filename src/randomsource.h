#pragma once

// Where the drill takes its random numbers from; tests script it.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Mixes the clock into the generator.
    virtual void randomize() = 0;
    // The next number, uniform in [0, 1).
    virtual double randomNext() = 0;
};
