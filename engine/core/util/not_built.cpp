/*
 * Counts calls per operation text in one process-wide map and prints a line for an operation's
 * first call.
 */
#include "engine/core/util/not_built.h"

#include <cstdio>
#include <map>
#include <string_view>

namespace {

// Process-wide diagnostics, not game state: keyed by the operation's text.
std::map<std::string_view, int>& callCounts() {
    static std::map<std::string_view, int> counts;
    return counts;
}

}  // namespace

void reportNotBuilt(const char* operation) {
    int& count = callCounts()[std::string_view(operation)];
    // The count is raised after the test, so only the call that finds 0 prints.
    if (count++ == 0) std::fprintf(stderr, "Ambrelle: not built yet: %s\n", operation);
}

int notBuiltCalls(const char* operation) {
    const auto& counts = callCounts();
    // Looked up with find, so asking adds no entry.
    const auto found = counts.find(std::string_view(operation));
    return found == counts.end() ? 0 : found->second;
}
