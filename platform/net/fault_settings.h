// Faults a link is given on purpose, as a test or the environment setting AMBRELLE_NET_FAULTS
// ("loss=0.3,delay=40,jitter=30,reorder=0.05,dup=0.02,seed=7") names them. Every key is optional
// and may appear once; probabilities lie in 0..1, times in 0..10000 ms, the seed is a decimal
// uint64. Anything else is refused with a message naming the fault.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {
struct FaultSettings {
    double loss = 0;     // chance that a received datagram is dropped
    double reorder = 0;  // chance that an unreliable packet is held back behind later ones
    double dup = 0;      // chance that an unreliable packet is sent twice
    std::uint32_t delayMs = 0;
    std::uint32_t jitterMs = 0;  // each packet is late by delay + a uniform 0..jitter
    std::uint64_t seed = 0;
    bool operator==(const FaultSettings&) const = default;
};

inline constexpr std::uint32_t kFaultTimeMaxMs = 10000;
inline constexpr const char* kFaultsVariable = "AMBRELLE_NET_FAULTS";

// None, with the reason in *error, for a malformed setting.
std::optional<FaultSettings> parseFaultSettings(std::string_view text, std::string* error);
// The environment's setting: no faults when unset; none (the reason logged) when malformed.
std::optional<FaultSettings> faultSettingsFromEnvironment();
}  // namespace platform::net
