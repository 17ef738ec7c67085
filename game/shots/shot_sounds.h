// Sound effect ids (rows of the game's sound-effect table) that several shots play. Constant
// data; any thread.
#pragma once

inline constexpr int kSeExplosionSmall = 45;
inline constexpr int kSeExplosionMedium = 46;
inline constexpr int kSeExplosionLarge = 47;
inline constexpr int kSeSpark = 55;
inline constexpr int kSeSpecialShoot = 56;
inline constexpr int kSeFireball = 69;
