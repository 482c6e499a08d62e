#pragma once

#include <cstdlib>

// A promise of the code under the fuzzer: a broken one ends the run with the
// input that broke it.
inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}
