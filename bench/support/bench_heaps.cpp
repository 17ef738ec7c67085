/*
 * Allocates the heaps on the first call and never deletes them, so static destructors can still
 * use them.
 */
#include "bench/support/bench_heaps.h"

RProcessHeaps& benchHeaps() {
    static RProcessHeaps* heaps = [] {
        auto* started = new RProcessHeaps;
        started->start();
        return started;
    }();
    return *heaps;
}

namespace {
[[maybe_unused]] RProcessHeaps& startedBeforeMain = benchHeaps();
}
