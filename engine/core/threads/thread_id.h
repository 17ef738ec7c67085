// Small numeric ids for threads: every thread gets a non-zero id the first time it asks, and
// task queues are addressed by these ids. The program entry records the main thread's id at
// start-up and clears it at shutdown. Any thread may call.
#pragma once

#include <cstdint>

using RThreadId = std::uint32_t;

// The calling thread's id; never 0.
RThreadId currentThreadId();

// The recorded main thread id; 0 while none is recorded.
RThreadId mainThreadId();
void setMainThreadId(RThreadId id);
