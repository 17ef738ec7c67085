// The four passes that turn a step's hit pools into contacts: clashes (attack against attack),
// guard boxes, body hits and push boxes, each walking the attack buffer in entry order. Pair
// order matters (hit histories and the clash hit-stop rule change what later pairs see), so
// the fast resolver finds the overlapping pairs by sorting the boxes along x and then runs
// exactly the pairs the literal quadratic order would act on, in that order. Main thread only.
#pragma once

struct HitPools;

// The literal order: every pair of every pass is considered.
void resolveHitsReference(HitPools& pools);
// The same results; only pairs whose boxes overlap are considered.
void resolveHitsFast(HitPools& pools);

// Whether teams t and u are one side (they never clash, guard or hit each other).
bool sameSide(int t, int u, bool versus);
// Whether characters of teams t and u fight each other: their sides (the stage view's) differ.
bool opposedTeams(int t, int u);
