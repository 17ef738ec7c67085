// The process heaps of a benchmark program, started before main: engine allocations go through
// the table, as in the program, and the heaps stay up until the process ends.
#pragma once

#include "engine/core/memory/process_heaps.h"

RProcessHeaps& benchHeaps();
