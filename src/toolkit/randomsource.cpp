// SPDX-License-Identifier: MIT
#include "toolkit/randomsource.h"

namespace toolkit {

float StandardRandomSource::next()
{
    // The top 24 of the engine's 32 bits, scaled by 2^-24.
    return float(m_engine() >> 8) * 0x1p-24f;
}

RandomSource &gameRandom()
{
    static StandardRandomSource source;
    return source;
}

} // namespace toolkit
