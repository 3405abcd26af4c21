#pragma once

// What every fuzz target of tests/fuzz defines: libFuzzer calls it with each
// input (in the clang build, scripts/fuzz.sh), and the replay program of the
// normal build calls it with each file of the target's corpus. A finding is
// a crash, a sanitizer report or a failed check: fuzzCheck aborts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

#define fuzzCheck(condition)                                                                   \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
