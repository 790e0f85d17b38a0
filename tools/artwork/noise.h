// SPDX-License-Identifier: MIT
// Smooth pseudo-random texture for the pictures worked out per pixel.
#pragma once

#include "paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>

namespace artwork {

// Gradient noise on a fixed-seed permutation; values roughly in [-1, 1].
class Noise
{
public:
    // std::mt19937's output is fixed by the standard, so the hand-written shuffle gives the same
    // table for a given seed on every library. The second half copies the first, so perm_[perm_[ix
    // + 1] + iy + 1] (at most 255 + 255 + 1 = 511) never needs wrapping.
    explicit Noise(uint32_t seed)
    {
        std::mt19937 engine(seed);
        std::iota(perm_.begin(), perm_.begin() + 256, 0);
        for (int i = 255; i > 0; --i) // Fisher-Yates by hand: library shuffles differ
            std::swap(perm_[i], perm_[engine() % uint32_t(i + 1)]);
        for (int i = 0; i < 256; ++i)
            perm_[256 + i] = perm_[i];
    }

    double operator()(double x, double y) const
    {
        const double fx = std::floor(x), fy = std::floor(y);
        // Masking with 255 makes the noise repeat every 256 units in x and in y.
        const int ix = int(fx) & 255, iy = int(fy) & 255;
        const double dx = x - fx, dy = y - fy;
        const double u = fade(dx), v = fade(dy);
        const double n00 = grad(perm_[perm_[ix] + iy], dx, dy);
        const double n10 = grad(perm_[perm_[ix + 1] + iy], dx - 1, dy);
        const double n01 = grad(perm_[perm_[ix] + iy + 1], dx, dy - 1);
        const double n11 = grad(perm_[perm_[ix + 1] + iy + 1], dx - 1, dy - 1);
        // At integer points dx = dy = 0, u = v = 0, so the result is n00 = 0: the noise is zero on
        // every lattice point.
        return 1.4 * mix(mix(n00, n10, u), mix(n01, n11, u), v);
    }

    // Each octave roughly doubles the frequency and halves the weight, and the offsets keep the
    // octaves from lining up. Dividing by the summed weights keeps the range of a single octave.
    // With octaves <= 0 the result is 0/0, which is NaN.
    double fbm(double x, double y, int octaves) const
    {
        double sum = 0, amp = 1, norm = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amp * (*this)(x, y);
            norm += amp;
            amp *= 0.5;
            x = x * 2.03 + 17.1;
            y = y * 2.03 + 9.7;
        }
        return sum / norm;
    }

private:
    // The curve 6t^5 - 15t^4 + 10t^3 has zero slope and zero curvature at t = 0 and t = 1, so
    // cells join smoothly.
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static double grad(int h, double x, double y)
    {
        // Eight gradients, picked by the low three bits of the hash.
        static constexpr double g[8][2] = { { 1, 0 },
                                            { -1, 0 },
                                            { 0, 1 },
                                            { 0, -1 },
                                            { 0.7071, 0.7071 },
                                            { -0.7071, 0.7071 },
                                            { 0.7071, -0.7071 },
                                            { -0.7071, -0.7071 } };
        return g[h & 7][0] * x + g[h & 7][1] * y;
    }
    std::array<int, 512> perm_ {};
};

} // namespace artwork
