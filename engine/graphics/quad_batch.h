// The 2D quad batch: one interleaved array of 36-byte vertices and one array of 16-bit indices
// with their GL buffers, into which a screen's objects write their quads (four vertices in the
// object's slot) and indices (six per quad, in draw order). Slots and index ranges are taken
// from the front, or from the back for objects that keep apart (glyphs); only the written
// front and back parts are uploaded. A screen owns one batch. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

class RShader;

struct R2dQuadVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};
static_assert(sizeof(R2dQuadVertex) == 36);

// One quad's geometry for the writers: position, size, texture origin and extent, colour,
// depth and rotation (radians, counter-clockwise).
struct R2dQuad {
    float x, y;
    float width, height;
    float u, v, du, dv;
    const float* colour;  // r, g, b, a
    float z;
    float angle;
};

class R2dQuadBatch {
public:
    static constexpr std::uint32_t kMaxVertices = 16383;

    R2dQuadBatch() = default;
    ~R2dQuadBatch() { release(); }
    R2dQuadBatch(const R2dQuadBatch&) = delete;
    R2dQuadBatch& operator=(const R2dQuadBatch&) = delete;

    // One heap-0 block for both arrays, and the GL buffers with OpenGL 1.5. False (without
    // storage) above kMaxVertices or when the block cannot be allocated.
    bool allocate(std::uint32_t vertexCapacity, std::uint32_t indexCapacity);
    void release();
    bool isAllocated() const { return block_ != nullptr; }

    // Start of a frame: no indices taken at either end; the vertex marks restart only when the
    // last written vertices were uploaded.
    void resetMarks();
    // Counts the quad at vertex `first` as written this frame. Inline, as reserveIndices: every
    // sprite calls both in every update.
    bool markVertices(std::uint32_t first, bool fromBack) {
        if (fromBack)
            backVertexStart_ = std::min(backVertexStart_, first);
        else
            frontVertexEnd_ = std::max(frontVertexEnd_, first + 4);
        return true;
    }
    // Takes six indices at the front or the back; false when fewer than six are free.
    bool reserveIndices(bool fromBack) {
        if (backIndexStart_ < frontIndexEnd_ + 6) return false;
        if (fromBack)
            backIndexStart_ -= 6;
        else
            frontIndexEnd_ += 6;
        return true;
    }
    // Quad corners (-w/2, h/2), (-w/2, -h/2), (w/2, h/2), (w/2, -h/2) about the centre.
    int writeCenteredQuad(R2dQuadVertex* out, const R2dQuad& quad);
    // Corners (-px w, py h), (-px w, (py - 1) h), ((1 - px) w, py h), ((1 - px) w, (py - 1) h)
    // about the position, the pivot in units of the size.
    int writePivotQuad(R2dQuadVertex* out, const R2dQuad& quad, float pivotX, float pivotY);
    // Two triangles: v, v+1, v+2 and v+3, v+2, v+1.
    int writeQuadIndices(std::uint16_t* out, std::uint16_t firstVertex);

    // Uploads the written parts when they changed and points the program's attributes (or the
    // fixed-function arrays when it has no GL program) at the vertices.
    void uploadAndBind(const RShader* program);
    void bindArrays(const RShader* program);
    // Flushes the render cache and draws the index range as triangles.
    void drawRange(const RShader* program, std::uint32_t firstIndex, std::uint32_t indexCount);

    R2dQuadVertex* vertices() { return vertices_; }
    std::uint16_t* indices() { return indices_; }
    std::uint32_t vertexCapacity() const { return vertexCapacity_; }
    std::uint32_t indexCapacity() const { return indexCapacity_; }
    std::uint32_t frontVertexEnd() const { return frontVertexEnd_; }
    std::uint32_t backVertexStart() const { return backVertexStart_; }
    std::uint32_t frontIndexEnd() const { return frontIndexEnd_; }
    std::uint32_t backIndexStart() const { return backIndexStart_; }
    bool verticesDirty() const { return vertexDirty_; }
    bool indicesDirty() const { return indexDirty_; }

private:
    void uploadParts(unsigned target, std::uint32_t stride, std::uint32_t frontEnd,
                     std::uint32_t backStart, std::uint32_t capacity, const void* data);

    void* block_ = nullptr;
    R2dQuadVertex* vertices_ = nullptr;
    std::uint16_t* indices_ = nullptr;
    std::uint32_t vertexCapacity_ = 0;
    std::uint32_t indexCapacity_ = 0;
    std::uint32_t frontVertexEnd_ = 0;
    std::uint32_t backVertexStart_ = 0;  // vertexCapacity_: none written from the back
    std::uint32_t frontIndexEnd_ = 0;
    std::uint32_t backIndexStart_ = 0;  // indexCapacity_: none taken from the back
    bool vertexDirty_ = false;
    bool indexDirty_ = false;
    unsigned arrayBuffer_ = 0;
    unsigned elementBuffer_ = 0;
};

// Recording seam: called with the program's shader id and the range of every draw the quad
// batches issue (tests count and compare draws with it). Empty function = none.
using R2dDrawObserver =
    std::function<void(int shaderId, std::uint32_t firstIndex, std::uint32_t indexCount)>;
void setQuadDrawObserver(R2dDrawObserver observer);
