// SPDX-License-Identifier: MIT
#pragma once

#include <random>

namespace toolkit {

// Where the board's random numbers come from: uniform in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The game's source: a standard engine in its default state, never seeded,
// so every start plays the same sequence. Each number carries exactly 24
// random bits, which a float holds exactly: 0 <= r <= 1 - 2^-24 < 1.
class StandardRandomSource : public RandomSource
{
public:
    float next() override;

private:
    std::mt19937 m_engine;
};

// The one stream that the whole program shares.
RandomSource &gameRandom();

} // namespace toolkit
