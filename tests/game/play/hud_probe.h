// What the stage-play HUD tests read of the HUD tasks: the tasks' state as plain values, and the
// layers' step and animate passes.
#pragma once

#include <string>

#include "game/app/stage_play.h"
#include "game/objects/object_handle.h"

struct QuestLineProbe {
    bool visible = false, alertArmed = false;
    int flashLength = 0;
    unsigned frameBlend = 0;
    std::u16string timer;
    float timerX = -1;  // the first glyph's x; -1 without glyphs
};
QuestLineProbe probeQuestLine(LBgTask* questInfo);
std::u16string formatQuestTimer(int timeLeft);

struct GaugeProbe {
    bool visible = false;
    float hpBar = -1, lowerBar = -1;
    ObjectHandle target = 0;
    float frameWidth = 0;  // the target gauge's
};
GaugeProbe probeOwnGauge(LBgTask* gaugeSelf);
GaugeProbe probeTargetGauge(LBgTask* gaugeTarget);

struct PanelProbe {
    int form = -1;     // 0 none, 1 own in a stage, 2 party in a stage, 3 own outside
    float hpBar = -1;  // the local slot's, -1 without one
};
PanelProbe probePanel(LBgTask* charaParam);

void stepHudLayers();
void animateHudLayers();
