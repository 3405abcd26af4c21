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

// A folder for a target's scratch files: in memory where the system has
// such a folder, since the writers of ours sync what they write.
inline const char *fuzzScratchBase()
{
    static const char *const base = [] {
        const char *shm = "/dev/shm";
        FILE *probe = std::fopen("/dev/shm/.brindlemar-fuzz-probe", "w");
        if (!probe)
            return std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        std::fclose(probe);
        std::remove("/dev/shm/.brindlemar-fuzz-probe");
        return shm;
    }();
    return base;
}

#define fuzzCheck(condition)                                                                   \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
