// The world's draw-list sort: ascending by sort key, equal keys by node address.
#pragma once

#include <cstdint>

class RNode;

// A node's key in the high half and its address in the low half, so one unsigned comparison
// orders by key, then address.
using RDrawSortEntry = unsigned __int128;

// Sorts count nodes in place by key, then address. scratch holds 2 x count entries. The keys are
// copied beside the nodes first, so the sort reads no node memory after that.
void sortNodesByKey(RNode** list, int count, RDrawSortEntry* scratch);
