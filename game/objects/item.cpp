/*
 * Creates stage items and runs them through a small state machine until they are picked up or
 * finished. Both spawners build the object in makeItem and then choose falling or arc flight. In
 * each active think itemThink first consumes the touch recorded by the last hit resolution, then
 * moves the item, then enters its pick-up area for the next resolution. Finishing just sets the
 * state; the object is killed at a later think, so callbacks never delete the item they are
 * working on.
 */
#include "game/objects/item.h"

#include <cmath>

#include "engine/core/util/float_math.h"
#include "engine/core/util/random.h"
#include "game/objects/anime_set_source.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_pools.h"
#include "game/objects/item_table.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr float kSizeUnit = 0.02f;
constexpr float kFallAcceleration = -0.005625f;
constexpr float kLaunchSpeed = 0.12f;
constexpr float kBounce = -0.6f, kBounceKeep = 0.6f, kRestSpeed = 0.015f;
constexpr float kArcGravity = 0.0031795201f;
constexpr float kArcFloor = 0.3f;
constexpr float kThrownLift = 0.15f;
constexpr float kShadowLift = 0.12f;
constexpr int kSeGetItem = 10;
constexpr std::uint8_t kFlightFall = 0, kFlightArc = 2;
constexpr std::uint8_t kItemFinished = 3;

// The object name: the English name, non-ASCII letters as '?'.
void nameItem(LItem& item, const LItemRow& row, std::uint16_t itemId) {
    // The zeroed buffer and the loop's bound of kNameSize - 1 keep the name terminated even when
    // it is cut short.
    char text[LObject::kNameSize] = {};
    const char16_t* name = itemId == 0 ? u"Item" : row.nameEn;
    for (int i = 0; i < LObject::kNameSize - 1 && name[i]; ++i)
        text[i] = name[i] < 0x80 ? char(name[i]) : '?';
    setObjectName(item, text);
}

// Steps 1 and 2 of both spawners: the object with its row's icon and size.
LItem* makeItem(std::uint16_t itemId) {
    // Looked up before createObject, so an id beyond the table leaves no half-built object behind.
    const LItemRow* row = itemRow(itemId);
    if (!row) return nullptr;
    const ObjectHandle h = createObject(ObjectKind::Item, itemThink, nullptr);
    auto* item = static_cast<LItem*>(lookupObject(h));
    if (!item) return nullptr;
    nameItem(*item, *row, itemId);
    item->moveCallback = itemMove;
    item->flightCallback = itemFly;
    item->typeId = kItemTypeId;
    item->itemId = itemId;
    item->pickupCallback = itemPickup;
    item->finishCallback = finishObjectCallback;
    item->animId = row->iconAnimId;
    item->animFlags = 0;
    item->shadow.rate = 4;
    item->flightMode = kFlightFall;
    // A herb row of size 28 gives 28 x 0.02 = 0.56 world units.
    item->size = float(row->size) * kSizeUnit;
    item->rearmHitHistory();
    std::array<float, 4>& rect = item->animePlayer.frameRect;
    rect[0] -= item->size / 2, rect[1] += item->size / 2;
    rect[2] -= item->size / 2, rect[3] += item->size / 2;
    return item;
}

LCharacter* characterOf(ObjectHandle h) {
    return h ? asCharacter(lookupObject(h)) : nullptr;
}

// Applies the effect of one pick-up. Ids below the equipment range without a case of their own,
// such as bomb 7, give nothing, yet itemPickup still finishes the item.
void restore(LCharacter& c, std::uint16_t itemId) {
    switch (itemId) {
        case kItemHerb:
            c.addHp(c.maxHp / 4);
            // Has to follow addHp, since it copies the hit points as they stand after the gain.
            c.lowerHp = c.hp;
            c.addMp(c.maxMp / 4);
            break;
        case kItemMeat:
            c.addHp(c.maxHp / 2);
            c.lowerHp = c.hp;
            break;
        case kItemFineMeat:
            c.addHp(c.maxHp);
            c.lowerHp = c.hp;
            break;
        case kItemEther:
            c.addMp(c.maxMp / 2);
            break;
        case kItemFineEther:
            c.addMp(c.maxMp);
            break;
        default:
            if (itemId >= kItemFirstEquipment && c.controller <= kControllerLastPlayer)
                stageWorld().view().recordPickup(c.controller, itemId);
            break;
    }
}

// Offers the item's box to the push pool for one step, so it must be entered anew each think. A
// dropped herb of size 0.56 gets half sizes 0.28 wide and 0.56 high; a thrown one is 1.4 x 0.28 =
// 0.392 high.
void enterPickupArea(LItem& item) {
    const float w = item.itemId >= 2 && item.itemId <= 12 ? item.size * 0.5f : item.size / 1.5f;
    // The exact float comparison works because spawnThrownItem assigns this same constant.
    const float h = item.drawOffsetY == kThrownLift ? 1.4f * w : 2 * w;
    PushEntry& e = stageWorld().hits.pushStaging;
    // Clearing the staging entry also sets recordIndex to 0, matching the record itemPickup reads.
    e = {};
    e.owner = item.handle;
    e.centre = item.position;
    e.half = {w, h, w};
    e.pushFlags = kPushNone;
    addItemBox();
}

// Bounces velocity v off a blocked leading edge, or moves the coordinate on.
void slide(float& coordinate, float& v, const LVec3& probe) {
    if (v == 0) return;
    if (stageWorld().view().isPointBlocked(probe)) {
        // The coordinate stays put in a blocked step. A speed of 0.03 turns into -0.018 and goes
        // on; 0.02 turns into -0.012, below kRestSpeed, and stops.
        v *= kBounce;
        if (std::fabs(v) < kRestSpeed) v = 0;
    } else {
        coordinate += v;
    }
}

}  // namespace

ObjectHandle spawnItem(std::uint16_t itemId, float x, float y, float z) {
    LItem* item = makeItem(itemId);
    if (!item) return 0;
    item->position = {x, y - item->size / 2, z};
    const float r = gameRandom().nextFloat();
    item->velocity = {(r * 0.0078125f - 0.0078125f) * 0.03f, kLaunchSpeed, 0};
    // The fall acceleration travels in knockBackDir.y, which itemFall adds to the vertical speed
    // each step.
    item->knockBackDir.y = kFallAcceleration;
    item->team = item->currentTeam = kItemTeam;
    // The dereference relies on makeItem having found this row already.
    const LItemRow& row = *itemRow(itemId);
    // For a herb this is (14 - 2) x 0.02 = 0.24, nearly undoing the 0.28 by which position was
    // lowered, so it is drawn 0.04 below the requested y.
    item->drawOffsetY = (float(row.size) / 2 - 2) * kSizeUnit;
    stageWorld().view().listPlacedItem(item->handle);
    return item->handle;
}

ObjectHandle spawnThrownItem(std::uint16_t itemId, float x, ObjectHandle from, ObjectHandle to,
                             float y, float z, float dx, float dy, float dz) {
    LItem* item = makeItem(itemId);
    if (!item) return 0;
    item->flightMode = kFlightArc;
    item->drawOffsetY = kThrownLift;
    LVec3 start{x, y, z};
    // With a living source handle, x, y and z are offsets from that character; otherwise they
    // remain the absolute start.
    if (const LCharacter* c = characterOf(from))
        start = {c->position.x + x, c->position.y + y, c->position.z + z};
    // A target overrides the passed dx, dy and dz, measured from the final start point, so start
    // must be settled first.
    if (const LCharacter* c = characterOf(to)) {
        dx = c->position.x - start.x;
        dy = c->position.y - start.y;
        dz = c->position.z - start.z;
    }
    item->position = start;
    constexpr float kAngle = 50.0f * 3.14159265358979f / 180.0f;
    const float g = std::max(kArcGravity, 0.001f);
    const float k = dx > 0 ? dy : std::fabs(dy);
    // The lower bound of 0.001 keeps the divisions by t finite. With dx = 3 and dy = dz = 0, t is
    // about 47 steps and the forward speed about 0.063 per step.
    const float t = std::max(0.001f, std::sqrt(std::fabs(2 * k / g - 2 * dx * sinFloat(kAngle) /
                                                                         (cosFloat(kAngle) * g))));
    item->arcVelocity = {dx / t, hypotFloat(dx, dz) / cosFloat(kAngle) * sinFloat(kAngle) * 0.01f,
                         dz / t};
    item->team = item->currentTeam = kItemTeam;
    return item->handle;
}

void finishObjectCallback(LItem& item) {
    item.state = kItemFinished;
}

// States: 0 sets up and falls through to 1, so a new item already acts in its first think; 1 is
// active; 2 passes to finished; finished kills the object.
void itemThink(LObject& object) {
    if (object.kind() != ObjectKind::Item) return;
    auto& item = static_cast<LItem&>(object);
    switch (item.state) {
        case 0:
            item.animePlayer.initQuad(makeRef<LAnimeSetSource>());
            if (const LItemRow* row = itemRow(item.itemId); row && row->iconFrame != 0)
                item.animePlayer.holdFrame(item.animId, row->iconFrame);
            item.shadow.flags |= kShadowRound;
            item.shadow.scale = 0.5f;
            if (!item.shadowNode) item.setUpShadow(0.5f);
            item.state = 1;
            [[fallthrough]];
        case 1:
            item.animSpeed = 1;
            item.pickupCallback(item);
            // A picked-up item must neither move nor offer its area again in this step.
            if (item.state == kItemFinished) return;
            item.flightCallback(item);
            if (item.age > kItemPickupDelay) enterPickupArea(item);
            // Restarting at 16383 avoids overflowing the 16-bit age while staying above
            // kItemPickupDelay, so an old item remains collectable.
            item.age = item.age >= 32762 ? 16383 : std::int16_t(item.age + 1);
            break;
        case 2:
            item.state = kItemFinished;
            break;
        case kItemFinished:
            killObject(&item);
            break;
        default:
            break;
    }
}

void itemMove(LDisplay& object) {
    if (object.animePlayer.frameRect[3] == 0) return;
    const LVec3& p = object.position;
    object.nodePosition = {p.x + object.drawOffsetX1 + object.drawOffsetX2,
                           p.y + object.drawOffsetY, p.z};
    object.nodeScale = object.scale;
    object.nodeRotation = object.rotation;
    // A frozen stage passes speed 0 to the animation, while the node still follows position.
    const float speed = stageWorld().view().lockState() == kStageLockFrozen ? 0 : object.animSpeed;
    evalAnimation(object.animePlayer, object.animId, object.animFlags, object.scale, speed, false,
                  nullptr);
    if (object.shadow.rate != 0 && object.shadowNode)
        updateShadow(*object.shadowNode, object.shadowHeight, object.shadow, p.x, p.y + kShadowLift,
                     p.z);
}

void itemPickup(LItem& item) {
    LReceivedHit& record = item.records[0];
    const ObjectHandle partner = record.pushPartner;
    // Cleared before the checks, so a rejected partner isn't considered again unless a later
    // resolution records it.
    record.pushPartner = 0;
    LCharacter* c = characterOf(partner);
    if (!c || c->hp <= 0 || c->team == item.currentTeam || c->controller > kControllerLastPlayer)
        return;
    objectPresentation().playSoundEffect(kSeGetItem);
    stageWorld().effects().pickupSparkle(item);
    restore(*c, item.itemId);
    item.state = kItemFinished;
}

void itemFly(LItem& item) {
    if (item.flightMode == kFlightFall)
        itemFall(item);
    else if (item.flightMode == kFlightArc)
        itemArc(item);
}

// Moves a thrown item one step. At or below kArcFloor the height is pinned there and the forward
// speed shrinks by a factor of 1.05 per step, so the item slides to a halt.
void itemArc(LItem& item) {
    LVec3& v = item.arcVelocity;
    LVec3& p = item.position;
    v.y -= kArcGravity;
    if (p.y <= kArcFloor) {
        p.y = kArcFloor;
        v.x /= 1.05f;
    } else {
        p.y += v.y;
    }
    p.x += v.x;
    // Depth changes just while z lies within -8 to 0; once a step carries it outside, z stays
    // where it ended.
    if (p.z >= -8 && p.z <= 0) p.z += v.z;
}

void itemFall(LItem& item) {
    LVec3& v = item.velocity;
    LVec3& p = item.position;
    const float half = item.size / 2;
    v.y += item.knockBackDir.y;
    slide(p.x, v.x, {p.x + (v.x > 0 ? half : -half), p.y, p.z});
    slide(p.z, v.z, {p.x, p.y, p.z + (v.z > 0 ? half : -half)});
    if (v.y >= 0) {
        p.y += v.y;
        return;
    }
    // The ceiling holds characters down; an item falls back through it.
    if (p.y < stageWorld().view().ceilingHeight() && stageWorld().view().isPointBlocked(p)) {
        v.y *= kBounce;
        v.x *= kBounceKeep;
        v.z *= kBounceKeep;
        // Zeroing the velocity keeps a settled item still: the next step's -0.005625 rebounds to
        // 0.003375, again under kRestSpeed, and is zeroed before it moves the item.
        if (std::fabs(v.y) < kRestSpeed) v = {};
    }
    // Limits the rebound of a long fall: hitting at 0.3 would give 0.18, which is cut to 0.12.
    v.y = std::min(v.y, kLaunchSpeed);
    p.y += v.y;
    if (p.y > stageWorld().view().itemRiseLimit()) item.state = kItemFinished;
}
