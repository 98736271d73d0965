#pragma once

#include "randomsource.h"

#include <QList>
#include <QtGlobal>

// Hands out the given numbers in order; running out is a fault of the test.
class ScriptedRandom : public RandomSource
{
public:
    QList<double> numbers;
    int reseeds = 0;
    int taken = 0;

    // Each digit d becomes a number whose floor of ten times it is d.
    static QList<double> digits(std::initializer_list<int> list)
    {
        QList<double> result;
        for (int d : list)
            result << (d + 0.5) / 10;
        return result;
    }

    void randomize() override { ++reseeds; }

    double randomNext() override
    {
        if (taken >= numbers.size())
            qFatal("scripted random numbers ran out after %d", taken);
        return numbers[taken++];
    }
};
