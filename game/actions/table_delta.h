// Relatives as differences: a table of rows (actions, handler rows, think rules) derived from
// another by dropping rows, replacing rows and adding rows, all at compile time. Rows are matched
// by key(): a put row whose key the base has replaces that row in place; one the base lacks is
// added at the end; dropped keys leave. Constant data.
//
//   constexpr LActionRow kPut[] = {{101, knight2_updateSlash}};
//   constexpr std::uint16_t kDrop[] = {99};
//   constexpr auto kKnight2Rows =
//       deriveRows<derivedRowCount(kKnightRows, kPut, kDrop)>(kKnightRows, kPut, kDrop);
//   constexpr auto kButtonB = appendRows(kGroundButtonB, kAirB);  // shared rows, then its own
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace table_delta_detail {

template <class Row, class Key>
constexpr bool hasKey(std::span<const Row> rows, const Key& key) {
    for (const Row& r : rows)
        if (r.key() == key) return true;
    return false;
}

template <class Key>
constexpr bool dropped(std::span<const Key> keys, const Key& key) {
    for (const Key& k : keys)
        if (k == key) return true;
    return false;
}

}  // namespace table_delta_detail

template <class Row, class Key, std::size_t B, std::size_t P, std::size_t D>
constexpr std::size_t derivedRowCount(const std::array<Row, B>& base, const std::array<Row, P>& put,
                                      const std::array<Key, D>& drop) {
    using namespace table_delta_detail;
    std::size_t n = 0;
    for (const Row& r : base)
        if (!dropped<Key>(drop, r.key())) ++n;
    for (const Row& r : put)
        if (!hasKey<Row>(base, r.key()) || dropped<Key>(drop, r.key())) ++n;
    return n;
}

template <std::size_t N, class Row, class Key, std::size_t B, std::size_t P, std::size_t D>
constexpr std::array<Row, N> deriveRows(const std::array<Row, B>& base,
                                        const std::array<Row, P>& put,
                                        const std::array<Key, D>& drop) {
    using namespace table_delta_detail;
    std::array<Row, N> out{};
    std::size_t n = 0;
    for (const Row& r : base) {
        if (dropped<Key>(drop, r.key())) continue;
        Row row = r;
        for (const Row& p : put)
            if (p.key() == r.key()) row = p;
        out[n++] = row;
    }
    for (const Row& p : put)
        if (!hasKey<Row>(base, p.key()) || dropped<Key>(drop, p.key())) out[n++] = p;
    return out;
}

// The rows of base followed by those of more, in order: a table that opens with rows another
// table shares. The keys of more must not repeat those of base.
template <class Row, std::size_t B, std::size_t M>
constexpr std::array<Row, B + M> appendRows(const std::array<Row, B>& base,
                                            const std::array<Row, M>& more) {
    std::array<Row, B + M> out{};
    std::size_t n = 0;
    for (const Row& r : base) out[n++] = r;
    for (const Row& r : more) out[n++] = r;
    return out;
}
