// The fixed step of a particle emitter: removal of expired particles, emission, movement and
// animation. RANDOM curves draw from the general generator in the order written here.
#include <cmath>

#include "engine/core/util/random.h"
#include "engine/scene/particle_emitter_node.h"

namespace {

// Both comparisons are false for NaN, so clamp01 returns a number in 0..1 for whatever a curve or
// a division hands it.
float clamp01(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN becomes 0
}

// Truncation toward zero that stays defined for values beyond int's range.
long long truncate(float v) {
    if (!(v == v)) return 0;
    // Casting a float outside the integer's range is undefined, so values are capped just under
    // 2^63, about 9.22e18.
    if (v >= 9.0e18f) return 9000000000000000000ll;
    if (v <= -9.0e18f) return -9000000000000000000ll;
    return (long long)v;
}

}  // namespace

// What every emission of one step shares.
struct RParticleEmitterNode::Emission {
    float tn;
    RMatrix34 world;
    RMatrix34 turn;  // the rotation of the world matrix's Euler angles
    RVec3 angles;
    RVec3 scale;  // the node's own or world scale
};

// The tile animation of one step.
struct RParticleEmitterNode::TileStep {
    // count is signed: its sign gives the direction of play and its size the number of tiles in
    // the cycle.
    long long first = 0, count = 1;
    float speed = 1.0f, du = 1.0f, dv = 1.0f;
    int across = 1;
};

// Removal runs first so that freed records can be emitted again in the same step. Emission comes
// before animation, so a new particle is animated and moved once in the step that creates it, at
// normalised age 0.
void RParticleEmitterNode::step() {
    time_ += 1.0f;
    const float tn = clamp01(time_ * params.inverseEndTime);
    // Decided before time_ wraps, so a looping emitter still emits and evaluates its curves at the
    // end of the cycle. Without loop, emission is already off in that last step.
    const bool ended = time_ >= params.endTime;
    if (ended && !params.loop) emitting_ = false;
    removeDeadParticles();
    if (emitting_) {
        Emission context;
        context.tn = tn;
        context.world = worldMatrix();
        context.angles = context.world.eulerAngles();
        context.turn = rotationMatrix(context.angles);
        context.scale = (flags() & NODE_NO_PARENT_SCALE) ? scale : worldScale();
        emitParticles(context);
    }
    if (ended) {
        time_ = params.loop ? 0.0f : params.endTime;
        // The emission clock must go back with time_; left near 180, it would hold back emission
        // for the whole next cycle.
        lastEmitTime_ = params.loop ? -1.0f : params.endTime - 1.0f;
    }
    // Evaluated once per step and shared by all particles, even with gravity disabled, so a RANDOM
    // curve takes its draw here, between emission and animation.
    const float gravity = params.gravityIntensity.evaluate(tn);
    TileStep tiles;
    if (params.uvTileEnable) {
        float speed = params.tilePlaySpeed;
        long long first = params.tileStart, last = params.tileEnd;
        if (speed < 0.0f) {
            std::swap(first, last);
            speed = -speed;
        }
        tiles.first = first;
        // Both ends count: tiles 0 to 8 give 9, and 8 down to 0 gives -9. The result is never 0,
        // which the modulo in animate relies on.
        tiles.count = last >= first ? last - first + 1 : last - first - 1;
        tiles.speed = speed;
        tiles.across = params.tileCountX;
        tiles.du = 1.0f / float(params.tileCountX);
        tiles.dv = 1.0f / float(params.tileCountY);
    }
    for (int i = 0; i < liveCount_; ++i) animate(*liveList_[i], gravity, tiles);
}

// Expired particles go back to the pool; the live list keeps the rest, ordered by descending
// record address (the order the per-particle RANDOM draws follow).
void RParticleEmitterNode::removeDeadParticles() {
    if (liveCount_ == 0) return;
    std::uint8_t* alive =
        scratchBlock_->data() + kMarksOffsetPerParticle * std::size_t(maxParticles_);
    std::fill(alive, alive + maxParticles_, std::uint8_t(0));
    int removed = 0;
    for (int i = 0; i < liveCount_; ++i) {
        RParticle* p = liveList_[i];
        // A life of 90 gives 90 animated steps, with ages 0 to 89; the particle is removed at the
        // start of the step after.
        if (p->age >= p->life) {
            p->next = freeList_;
            freeList_ = p;
            ++removed;
        } else {
            alive[p - particles_] = 1;
        }
    }
    int out = 0;
    for (int index = maxParticles_ - 1; index >= 0; --index)
        if (alive[index]) liveList_[out++] = &particles_[index];
    liveCount_ = out;
    freeCount_ += removed;
}

// lastEmitTime_ advances by one interval per particle, carrying fractions over to later steps. At
// rate 2 the interval is 0.5: from -1 at time 1, three particles come out and the clock stops at
// 0.5; the next step then emits two.
void RParticleEmitterNode::emitParticles(const Emission& context) {
    const float rate = params.emitRate.evaluate(context.tn);
    if (!(rate > 0.0f)) return;
    float interval = 1.0f / rate;
    // The lower bound limits a step to roughly a thousand emissions per unit of elapsed time; the
    // upper one keeps the interval finite for tiny rates.
    interval = interval < 0.001f ? 0.001f : interval > 10000.0f ? 10000.0f : interval;
    while (interval < time_ - lastEmitTime_) {
        if (liveCount_ >= capacity_ || !freeList_) {
            // A full pool skips the remaining slots of this step; the clock still passes them.
            const double slots = std::ceil((double(time_) - lastEmitTime_) / interval - 1.0);
            lastEmitTime_ = float(lastEmitTime_ + (slots > 0 ? slots : 0) * interval);
            if (interval < time_ - lastEmitTime_) lastEmitTime_ = time_ - interval;
            return;
        }
        RParticle* p = freeList_;
        freeList_ = p->next;
        --freeCount_;
        liveList_[liveCount_++] = p;
        emitOne(*p, context);
        const float before = lastEmitTime_;
        lastEmitTime_ += interval;
        // At 65536 adding 0.001 leaves a float unchanged, and the loop would otherwise run until
        // the pool was empty.
        if (lastEmitTime_ == before) lastEmitTime_ = time_ - interval;  // beyond float precision
    }
}

void RParticleEmitterNode::emitOne(RParticle& p, const Emission& context) {
    const float tn = context.tn;
    const RVec3& s = context.scale;
    const RVec3& size = params.geometrySize;
    RRandomXor32& random = generalRandom();
    if (params.geometryType == EMIT_PLANE) {
        // Separate statements fix the draw order as z, then x; a cube draws z, y, x, and a point
        // draws nothing.
        const float z = random.nextFloatClosed() * size.z - size.z / 2;
        const float x = random.nextFloatClosed() * size.x - size.x / 2;
        p.position = context.world.transformPoint({x, 0, z});
    } else if (params.geometryType == EMIT_CUBE) {
        const float z = random.nextFloatClosed() * size.z - size.z / 2;
        const float y = random.nextFloatClosed() * size.y - size.y / 2;
        const float x = random.nextFloatClosed() * size.x - size.x / 2;
        p.position = context.world.transformPoint({x, y, z});
    } else {
        p.position = context.world.translation();
    }
    const float speed = params.velocity.evaluate(tn);
    const float ox = params.orientX.evaluate(tn);
    const float oy = params.orientY.evaluate(tn);
    // With both angles 0 this is (0, 1, 0), straight up; oy of a quarter turn gives (-1, 0, 0).
    // The vector has unit length by construction.
    const RVec3 d{-std::sin(oy), std::cos(ox) * std::cos(oy), std::sin(ox) * std::cos(oy)};
    RVec3 w = context.turn.transformPoint(d);
    normalize(w);
    // Scale is applied per axis after normalising, so a stretched node changes both the speed and
    // the direction.
    p.velocity = {w.x * speed * s.x, w.y * speed * s.y, w.z * speed * s.z};
    if (params.scaleSettingXYZ) {
        const float k = params.scale.evaluate(tn);
        p.scale = {k * s.x, k * s.y, k * s.z};
    } else {
        const float kx = params.scaleX.evaluate(tn);
        const float ky = params.scaleY.evaluate(tn);
        const float kz = params.scaleZ.evaluate(tn);
        p.scale = {kx * s.x, ky * s.y, kz * s.z};
    }
    const float rx = params.rotateX.evaluate(tn);
    const float ry = params.rotateY.evaluate(tn);
    const float rz = params.rotateZ.evaluate(tn);
    RMatrix34 turned;
    // The node's rotation is baked in at birth, as are position and scale, so later movement of
    // the node does not carry living particles along.
    turned.multiply(context.turn, rotationMatrix({rx, ry, rz}));
    p.rotation = turned.eulerAngles();
    const float r = params.colorR.evaluate(tn);
    const float g = params.colorG.evaluate(tn);
    const float b = params.colorB.evaluate(tn);
    const float a = params.colorA.evaluate(tn);
    p.colour = {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
    // Records are reused, so the animated fields must be reset here; animate leaves uvRect and
    // morph alone when tiles or morph meshes are not in use.
    p.uvRect = {0, 0, 1, 1};
    p.age = 0.0f;
    p.life = params.lifeTime.evaluate(tn);
    p.animRotation = {};
    p.animScale = {1, 1, 1};
    p.animColour = {1, 1, 1, 1};
    p.morph = 0.0f;
}

void RParticleEmitterNode::animate(RParticle& p, float gravity, const TileStep& tiles) {
    // Taken before age advances, so the first step evaluates the curves at 0. A life of 0 avoids
    // the division and still gets one step.
    const float tp = p.life != 0.0f ? p.age / p.life : 0.0f;
    p.age += 1.0f;
    const float moveSpeed = params.animMoveSpeed.evaluate(tp);
    if (params.animScaleSettingXYZ) {
        const float k = params.animScale.evaluate(tp);
        p.animScale = {k, k, k};
    } else {
        const float kx = params.animScaleX.evaluate(tp);
        const float ky = params.animScaleY.evaluate(tp);
        const float kz = params.animScaleZ.evaluate(tp);
        p.animScale = {kx, ky, kz};
    }
    const float ax = params.animRotateX.evaluate(tp);
    const float ay = params.animRotateY.evaluate(tp);
    const float az = params.animRotateZ.evaluate(tp);
    p.animRotation = {ax, ay, az};
    const float r = params.animColorR.evaluate(tp);
    const float g = params.animColorG.evaluate(tp);
    const float b = params.animColorB.evaluate(tp);
    const float a = params.animColorA.evaluate(tp);
    // Unlike the birth colour, this is not clamped; the vertex build multiplies the two.
    p.animColour = {r, g, b, a};
    if (meshes_[1] || meshes_[2]) p.morph = params.morph.evaluate(tp);
    // Gravity accumulates in the stored velocity, while moveSpeed scales only the displacement of
    // this step.
    if (params.gravityEnable) p.velocity.y -= gravity;
    // Tests where the move would end, before making it. A fall of -0.5 at intensity 0.1 becomes a
    // rise of 0.05, used by the move below.
    if (params.bounceEnable && params.bounceY > p.position.y + p.velocity.y * moveSpeed) {
        p.velocity.y = -p.velocity.y * params.bounceIntensity;
        p.velocity.x *= params.bounceIntensity;
        p.velocity.z *= params.bounceIntensity;
    }
    p.position = p.position + p.velocity * moveSpeed;
    if (params.uvTileEnable) {
        const long long span = tiles.count < 0 ? -tiles.count : tiles.count;
        // Tiles 0 to 8 at half life and speed 1 give 4.5, so tile 4: with three across, column 1
        // and row 1. Played backwards, 8 + (-4) also gives tile 4.
        const long long tile =
            tiles.first + truncate(float(tiles.count) * (tp * tiles.speed)) % span;
        p.uvRect = {float(tile % tiles.across) * tiles.du, float(tile / tiles.across) * tiles.dv,
                    tiles.du, tiles.dv};
    }
}
