// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "fsrs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Fsrs {
namespace {
// FSRS-6's default weights w0…w20.
constexpr std::array<double, 21> w {0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,
    1.8722, 0.1666, 0.796, 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658,
    0.1542};
constexpr double kMinStability = 0.001;
constexpr double kMaxDays = 36500;
constexpr double kRetention = 0.9;

// The reference rounds every intermediate to 8 decimals; doing the same keeps long sequences
// within 1e-8 of it instead of drifting.
double round8(double value)
{
    return std::round(value * 1e8) / 1e8;
}

double decay()
{
    return -w[20];
}

// Chosen so that recall is 90 % after one stability.
double factor()
{
    return round8(std::pow(0.9, 1 / decay()) - 1);
}

double initialDifficulty(int g)
{
    return round8(w[4] - std::exp((g - 1) * w[5]) + 1);
}
} // namespace

double retrievability(double elapsedDays, double stability)
{
    return round8(std::pow(1 + factor() * elapsedDays / stability, decay()));
}

Memory review(const Memory &memory, int elapsedDays, Grade grade)
{
    const int g = static_cast<int>(grade);
    if (memory.isNew())
        return {std::clamp(initialDifficulty(g), 1.0, 10.0), std::max(w[g - 1], 0.1)};

    const double d = memory.difficulty;
    const double s = memory.stability;
    const double r = retrievability(elapsedDays, s);
    double stability;
    if (grade == Grade::Again) {
        const double forgotten = round8(std::clamp(
            w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]),
            kMinStability, kMaxDays));
        // Forgetting never raises the stability.
        stability = std::clamp(s, kMinStability, forgotten);
    } else {
        const double hardPenalty = grade == Grade::Hard ? w[15] : 1;
        const double easyBonus = grade == Grade::Easy ? w[16] : 1;
        stability = round8(std::clamp(s
                * (1
                    + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9])
                        * (std::exp((1 - r) * w[10]) - 1) * hardPenalty * easyBonus),
            kMinStability, kMaxDays));
    }
    // Difficulty moves less the closer it is to 10, and drifts back towards that of an Easy
    // first answer.
    const double delta = -w[6] * (g - 3);
    const double damped = d + round8(delta * (10 - d) / 9);
    const double difficulty
        = std::clamp(round8(w[7] * initialDifficulty(4) + (1 - w[7]) * damped), 1.0, 10.0);
    return {difficulty, stability};
}

int intervalDays(double stability)
{
    const double modifier = round8((std::pow(kRetention, 1 / decay()) - 1) / factor());
    return static_cast<int>(std::min(std::max(1.0, std::round(stability * modifier)), kMaxDays));
}

Step next(const Memory &memory, int elapsedDays, Grade grade)
{
    std::array<int, 4> days {};
    for (int g = 1; g <= 4; ++g)
        days[g - 1] = intervalDays(review(memory, elapsedDays, Grade(g)).stability);
    days[0] = std::min(days[0], days[1]);
    for (int g = 1; g < 4; ++g)
        days[g] = std::max(days[g], days[g - 1] + 1);
    return {review(memory, elapsedDays, grade), days[static_cast<int>(grade) - 1]};
}

Grade gradeAnswer(bool right, bool hintUsed, bool typingMode)
{
    if (!right)
        return Grade::Again;
    if (hintUsed)
        return Grade::Hard;
    return typingMode ? Grade::Easy : Grade::Good;
}

} // namespace Fsrs
