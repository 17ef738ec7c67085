#include "platform/steam_identity.h"

#include "platform/steam_local.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace platform::steam::detail {
namespace steam_identity {
constexpr std::string_view kIdentityMagic = "AMID";
constexpr std::uint32_t kIdentityVersion = 1;
constexpr std::size_t kIdentityFileMax = 4 + 4 + 8 + 2 + kIdentityPersonaMax;

void putField(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::uint64_t getField(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint64_t{static_cast<unsigned char>(in[at + i])} << (8 * i);
    return v;
}
}  // namespace steam_identity
using namespace steam_identity;

std::string encodeIdentity(const Identity& identity) {
    const std::string_view persona =
        std::string_view(identity.persona).substr(0, kIdentityPersonaMax);
    std::string out(kIdentityMagic);
    putField(out, kIdentityVersion, 4);
    putField(out, identity.userId, 8);
    putField(out, persona.size(), 2);
    out += persona;
    return out;
}

std::optional<Identity> decodeIdentity(std::string_view bytes) {
    constexpr std::size_t head = 4 + 4 + 8 + 2;
    if (bytes.size() < head || bytes.substr(0, 4) != kIdentityMagic ||
        getField(bytes, 4, 4) != kIdentityVersion)
        return std::nullopt;
    Identity identity;
    identity.userId = getField(bytes, 8, 8);
    const std::size_t length = getField(bytes, 16, 2);
    if (identity.userId == 0 || length == 0 || length > kIdentityPersonaMax ||
        bytes.size() != head + length)
        return std::nullopt;
    identity.persona = std::string(bytes.substr(head));
    return identity;
}

Identity newIdentity() {
    std::random_device device;
    Identity identity;
    while (identity.userId == 0) identity.userId = std::uint64_t{device()} << 32 | device();
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(identity.userId & 0xffff));
    identity.persona = std::string("Player-") + digits;
    return identity;
}

Identity loadIdentity(const std::filesystem::path& root) {
    const std::filesystem::path file = root / "identity";
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::string bytes;
        char c;
        while (bytes.size() <= kIdentityFileMax && in.get(c)) bytes.push_back(c);
        if (auto identity = decodeIdentity(bytes)) return *identity;
        in.close();
        std::error_code error;
        std::filesystem::rename(file, std::filesystem::path(file) += ".damaged", error);
    }
    Identity identity = newIdentity();
    const std::string bytes = encodeIdentity(identity);
    // Unwritable: the identity lasts for this run only.
    writeFileAtomically(file, bytes.data(), bytes.size());
    return identity;
}
}  // namespace platform::steam::detail
