/*
 * Prints a named monotonic time in nanoseconds to stderr if EXP_PHASE was set at the first call.
 */
#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>
inline void expPhase(const char* name) {
    static const bool on = std::getenv("EXP_PHASE") != nullptr;
    if (!on) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "PHASE %s %lld\n", name, (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
}
