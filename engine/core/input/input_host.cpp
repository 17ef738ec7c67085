/*
 * Keeps one process-wide host pointer, which it neither owns nor deletes.
 */
#include "engine/core/input/input_host.h"

namespace {
RInputHost* g_host = nullptr;
}

void setInputHost(RInputHost* host) {
    g_host = host;
}
RInputHost* inputHost() {
    return g_host;
}
bool inputWindowActive() {
    return g_host ? g_host->isWindowActive() : true;
}
