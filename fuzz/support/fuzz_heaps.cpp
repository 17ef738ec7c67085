// Every harness allocates through the process heaps, as the program does. libFuzzer calls
// LLVMFuzzerInitialize once before the first input; the heaps stay up until the process ends.
#include "engine/core/memory/process_heaps.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static RProcessHeaps* heaps = new RProcessHeaps;
    heaps->start();
    return 0;
}
