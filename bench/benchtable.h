#pragma once

// What every benchmark program hands to bench/run.sh: its samples' order statistics and
// one tab-separated row per figure on standard output, which the driver lays out as a table.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// Linear interpolation between the closest ranks, so that a p99 of 50 samples is not
// simply their maximum.
inline double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return std::nan("");
    std::sort(samples.begin(), samples.end());
    const double rank = p / 100.0 * double(samples.size() - 1);
    const auto below = std::size_t(std::floor(rank));
    const auto above = std::min(below + 1, samples.size() - 1);
    return samples[below] + (rank - double(below)) * (samples[above] - samples[below]);
}

inline double median(const std::vector<double> &samples)
{
    return percentile(samples, 50);
}

inline double maximum(const std::vector<double> &samples)
{
    return samples.empty() ? std::nan("") : *std::max_element(samples.begin(), samples.end());
}

inline double minimum(const std::vector<double> &samples)
{
    return samples.empty() ? std::nan("") : *std::min_element(samples.begin(), samples.end());
}

inline std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A memory field of a process's status, such as VmHWM, in KiB; NaN when there is none.
// process: a process id, or "self".
inline double statusKiB(const std::string &process, const std::string &field)
{
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr);
    }
    return std::nan("");
}

// Columns: figure, median, p99 / max, target, met.
inline void printRow(const std::string &figure, const std::string &median, const std::string &spread,
                     const std::string &target, const std::string &met)
{
    std::printf("%s\t%s\t%s\t%s\t%s\n", figure.c_str(), median.c_str(), spread.c_str(), target.c_str(),
                met.c_str());
    std::fflush(stdout);
}

} // namespace bench
