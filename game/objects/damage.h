// The damage formula: power against the defender's Defence (or Mind against magic), then halved
// or doubled by the defender's affinity against the attack's status kind and by its class
// against the attack's attribute. Pure; any thread.
#pragma once

#include <cstdint>

// power x 8 / (defence + 3) in 16 bits, then the affinity and class factors. A divisor of 0 or
// below (only reachable with a negative Defence) counts as 1.
std::uint16_t computeDamage(int power, int statusKind, int affinity, int attribute, int cls,
                            int defence);
