/*
 * Casts each HUD task to its concrete class and copies its state into a plain struct, so callers
 * handle values only. A null task or one of another class fails the dynamic_cast, and the probe
 * then returns its struct's defaults, such as -1 for a bar.
 */
#include "hud_probe.h"

#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_gauges.h"
#include "game/hud/hud_quest_info.h"
#include "game/ui/layer.h"

QuestLineProbe probeQuestLine(LBgTask* task) {
    QuestLineProbe p;
    const auto* info = dynamic_cast<const LBgTask_questInfo*>(task);
    if (!info) return p;
    p.visible = info->isVisible();
    p.alertArmed = info->alertArmed();
    p.flashLength = info->flashLength();
    p.frameBlend = info->frame().blendMode();
    p.timer = info->timerText().text();
    if (!info->timerText().glyphs().empty()) p.timerX = info->timerText().glyphs().front()->x();
    return p;
}

std::u16string formatQuestTimer(int timeLeft) {
    return questTimerText(true, timeLeft);
}

GaugeProbe probeOwnGauge(LBgTask* task) {
    GaugeProbe p;
    const auto* gauge = dynamic_cast<const LBgTask_gaugeSelf*>(task);
    if (!gauge) return p;
    p.visible = gauge->isVisible();
    // Both bars are read as their horizontal scale, not as a count of HP.
    p.hpBar = gauge->hpBar()->scaleX();
    p.lowerBar = gauge->lowerBar()->scaleX();
    return p;
}

GaugeProbe probeTargetGauge(LBgTask* task) {
    GaugeProbe p;
    const auto* gauge = dynamic_cast<const LBgTask_gaugeTarget*>(task);
    if (!gauge) return p;
    p.visible = gauge->isVisible();
    p.hpBar = gauge->hpBar()->scaleX();
    p.lowerBar = gauge->lowerBar()->scaleX();
    // Only this probe fills the target and frame width; probeOwnGauge leaves both at 0.
    p.target = gauge->target();
    p.frameWidth = gauge->frame().width;
    return p;
}

PanelProbe probePanel(LBgTask* task) {
    PanelProbe p;
    const auto* panel = dynamic_cast<const LBgTask_charaParam*>(task);
    if (!panel) return p;
    p.form = static_cast<int>(panel->form());
    // Panel 0 can lack a bar: hpBar then stays -1 while form is still reported.
    if (const auto& bar = panel->panel(0).hpBar) p.hpBar = bar->scaleX();
    return p;
}

void stepHudLayers() {
    stepAllLayers();
}

void animateHudLayers() {
    animateAllLayers(1.0f);
}
