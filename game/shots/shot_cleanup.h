// Clearing the stage of shots: when the stage's object groups are reset every live shot goes at
// once, whatever it was doing, without leaving anything behind (no end callbacks run). Effects,
// items and characters stay. The killed shots stop resolving at once and are deleted by the next
// object update. Main thread only, outside the object update.
#pragma once

void killAllShots();
