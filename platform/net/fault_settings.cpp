/*
 * Turns the fault text into FaultSettings, refusing the whole text at its first bad item.
 * parseFaultSettings cuts off one item per round and hands it to parseOne, which picks the number
 * parser and the field by key. The environment reader passes its variable through the same path
 * and logs a refusal.
 */
#include "platform/net/fault_settings.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace platform::net {
namespace fault_settings {
bool parseChance(std::string_view text, double* out) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text refuses trailing characters, as in 0.3x. The range
    // test is negated so that NaN, which from_chars can produce and which fails both comparisons,
    // is refused too.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 1)) {
        return false;
    }
    *out = value;
    return true;
}

template <class Number>
bool parseWhole(std::string_view text, Number* out, Number maximum) {
    Number value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for the type is reported in ec, which is what catches an overflowing
    // seed, since its maximum is the type's own.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > maximum) {
        return false;
    }
    *out = value;
    return true;
}

bool parseOne(std::string_view key, std::string_view value, FaultSettings& s) {
    if (key == "loss") return parseChance(value, &s.loss);
    if (key == "reorder") return parseChance(value, &s.reorder);
    if (key == "dup") return parseChance(value, &s.dup);
    if (key == "delay") return parseWhole(value, &s.delayMs, kFaultTimeMaxMs);
    if (key == "jitter") return parseWhole(value, &s.jitterMs, kFaultTimeMaxMs);
    if (key == "seed") return parseWhole(value, &s.seed, UINT64_MAX);
    return false;
}
}  // namespace fault_settings

std::optional<FaultSettings> parseFaultSettings(std::string_view text, std::string* error) {
    FaultSettings settings;
    std::set<std::string_view> seen;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        std::size_t equals = item.find('=');
        std::string_view key = item.substr(0, equals);
        // The insert fails for a key seen before, so loss=0.1,loss=0.2 is refused at its second
        // item. The set holds views into the caller's text, which stays put during the call.
        bool ok = equals != std::string_view::npos && seen.insert(key).second &&
                  fault_settings::parseOne(key, item.substr(equals + 1), settings);
        // A trailing comma leaves an empty rest that would end the loop as if all were well, so it
        // is refused here. A wholly empty text skips the loop and gives the default settings.
        if (!ok || (comma != std::string_view::npos && text.empty())) {
            if (error) {
                *error = "bad network fault \"" + std::string(item) + "\"";
            }
            return std::nullopt;
        }
    }
    return settings;
}

std::optional<FaultSettings> faultSettingsFromEnvironment() {
    const char* text = std::getenv(kFaultsVariable);
    if (!text) {
        return FaultSettings{};
    }
    std::string error;
    auto settings = parseFaultSettings(text, &error);
    if (!settings) {
        std::fprintf(stderr, "net: %s=%s refused: %s\n", kFaultsVariable, text, error.c_str());
    }
    return settings;
}
}  // namespace platform::net
