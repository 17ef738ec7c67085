// The process heaps, started once for a harness: engine allocations go through the table, as
// in the program. They stay up until the process ends.
#pragma once

#include "engine/core/process_heaps.h"

inline void startFuzzHeaps() {
    static RProcessHeaps* heaps = [] {
        auto* started = new RProcessHeaps;
        started->start();
        return started;
    }();
    (void)heaps;
}
