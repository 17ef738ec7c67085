#include "engine/core/app/picture_record.h"

#include <algorithm>
#include <atomic>
#include <span>

std::uint64_t nextPictureVersion() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void RPictureRecord::endPart(std::optional<RViewportRect> area) {
    const std::size_t begin = parts_.empty() ? 0 : parts_.back().end;
    if (bytes_.size() == begin) return;
    parts_.push_back(Part{bytes_.size(), area});
}

namespace {
// One part as compared: its bytes and where they draw.
struct PartView {
    std::span<const std::byte> bytes;
    std::optional<RViewportRect> area;
    bool operator==(const PartView& o) const {
        return area == o.area && std::ranges::equal(bytes, o.bytes);
    }
};
}  // namespace

void RPictureChange::add(const RViewportRect& box) {
    if (anywhere || box.empty()) return;
    RViewportRect next = box;
    // Boxes it overlaps join it, and so on while the joined box reaches further ones.
    for (int i = 0; i < count;) {
        if (intersect(boxes[std::size_t(i)], next).empty()) {
            ++i;
            continue;
        }
        next = unite(next, boxes[std::size_t(i)]);
        boxes[std::size_t(i)] = boxes[std::size_t(--count)];
        i = 0;
    }
    if (count == kMaxBoxes) {
        // The two (of the boxes and the new one) whose joining adds the least area are joined.
        const auto area = [](const RViewportRect& r) { return std::int64_t(r.width) * r.height; };
        const auto growth = [&](const RViewportRect& p, const RViewportRect& q) {
            return area(unite(p, q)) - area(p) - area(q);
        };
        int bestI = 0, bestJ = -1;  // j -1: the new box
        std::int64_t best = growth(boxes[0], next);
        for (int i = 0; i < count; ++i) {
            if (growth(boxes[std::size_t(i)], next) < best) {
                best = growth(boxes[std::size_t(i)], next);
                bestI = i, bestJ = -1;
            }
            for (int j = i + 1; j < count; ++j) {
                const std::int64_t g = growth(boxes[std::size_t(i)], boxes[std::size_t(j)]);
                if (g < best) best = g, bestI = i, bestJ = j;
            }
        }
        if (bestJ < 0) {
            next = unite(next, boxes[std::size_t(bestI)]);
        } else {
            boxes[std::size_t(bestI)] = unite(boxes[std::size_t(bestI)], boxes[std::size_t(bestJ)]);
        }
        boxes[std::size_t(bestJ < 0 ? bestI : bestJ)] = boxes[std::size_t(--count)];
        add(next);  // the joined box may now overlap another
        return;
    }
    boxes[std::size_t(count++)] = next;
}

void RPictureChange::clip(const RViewportRect& to) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const RViewportRect box = intersect(boxes[std::size_t(i)], to);
        if (!box.empty()) boxes[std::size_t(kept++)] = box;
    }
    count = kept;
}

namespace {
// The parts of a record between two parts that may draw anywhere (or an end of the record).
using Run = std::span<const PartView>;

// Adds where two runs between equal parts that draw anywhere can differ. Runs of as many parts draw
// the same where their parts at the same place are equal; otherwise parts equal from the start and
// from the end do. The change lies in the areas of the parts that differ, in both runs: a pixel
// outside all of them is drawn by equal parts in equal order.
void addChanges(Run a, Run b, RPictureChange& change) {
    if (a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            change.add(*a[i].area);
            change.add(*b[i].area);
        }
        return;
    }
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    for (const Run run : {a, b}) {
        for (std::size_t i = head; i + tail < run.size(); ++i) change.add(*run[i].area);
    }
}

}  // namespace

// A pixel's colour comes from the parts that can draw it, in order. Parts that may draw anywhere
// must be equal and in equal number; between them, each run of placed parts is compared with its
// counterpart.
RPictureChange changedArea(const RPictureRecord& a, const RPictureRecord& b) {
    const auto views = [](const RPictureRecord& r) {
        std::vector<PartView> out;
        out.reserve(r.parts_.size() + 1);
        std::size_t begin = 0;
        for (const RPictureRecord::Part& p : r.parts_) {
            out.push_back({std::span(r.bytes_).subspan(begin, p.end - begin), p.area});
            begin = p.end;
        }
        if (begin < r.bytes_.size()) out.push_back({std::span(r.bytes_).subspan(begin), {}});
        return out;
    };
    const std::vector<PartView> pa = views(a), pb = views(b);
    RPictureChange change;
    std::size_t ia = 0, ib = 0;
    while (true) {
        std::size_t ea = ia, eb = ib;
        while (ea < pa.size() && pa[ea].area) ++ea;
        while (eb < pb.size() && pb[eb].area) ++eb;
        addChanges(Run(pa).subspan(ia, ea - ia), Run(pb).subspan(ib, eb - ib), change);
        const bool endA = ea == pa.size(), endB = eb == pb.size();
        if (endA != endB || (!endA && pa[ea] != pb[eb])) {
            change.anywhere = true;
            return change;
        }
        if (endA) return change;
        ia = ea + 1;
        ib = eb + 1;
    }
}
