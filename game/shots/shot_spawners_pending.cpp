// Until the shot kinds are built, each spawner reports itself and makes nothing.
#include "engine/core/util/not_built.h"
#include "game/shots/shot_spawners.h"

namespace {

// Stores 0 in out, the handle value for no object, so a caller that keeps the handle does not go
// on holding an earlier one. A null out is accepted, as with callers that want the blast but not
// its handle.
void refuse(ObjectHandle* out, const char* name) {
    reportNotBuilt(name);
    if (out) *out = 0;
}

}  // namespace

// The parameters are unnamed, so the argument order shows only in the callers: the stage bombs
// pass damage, x, two handles, y, z, three zeros, top speed, range, a size and a flag. x stands
// apart from y and z, with the handles between them.
void spawnExplosionShot(ObjectHandle* out, std::int16_t, float, ObjectHandle, ObjectHandle, float,
                        float, float, float, float, float, float, float, bool) {
    refuse(out, "spawnExplosionShot (shots)");
}

void spawnBlueExplosionShot(ObjectHandle* out, std::int16_t, float, ObjectHandle, ObjectHandle,
                            float, float, float, float, float, float, float, float) {
    refuse(out, "spawnBlueExplosionShot (shots)");
}

void spawnPowerFlareShot(ObjectHandle* out, float, ObjectHandle, ObjectHandle, float, float, float,
                         float, float, float, float, float) {
    refuse(out, "spawnPowerFlareShot (shots)");
}

void spawnKunaiShot(ObjectHandle* out, std::int16_t, float, ObjectHandle, ObjectHandle, float,
                    float, float, float, float, float, float, float) {
    refuse(out, "spawnKunaiShot (shots)");
}

void spawnIkaSumiShot(ObjectHandle* out, std::int16_t, float, ObjectHandle, ObjectHandle, float,
                      float, float, float, float, float, float, float) {
    refuse(out, "spawnIkaSumiShot (shots)");
}

void spawnShouryuKunaiShot(ObjectHandle* out, std::int16_t, float, float, ObjectHandle, float,
                           float, float, std::uint8_t) {
    refuse(out, "spawnShouryuKunaiShot (shots)");
}
