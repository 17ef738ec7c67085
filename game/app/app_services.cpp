/*
 * Finds the first null service by walking pointer and name pairs in the order of the struct's
 * fields.
 */
#include "game/app/app_services.h"

const char* missingService(const LAppServices& s) {
    // A field added to LAppServices needs a row here too, or its absence goes unreported.
    const struct {
        const void* service;
        const char* name;
    } services[] = {
        {s.online, "online"},  {s.save, "save"},   {s.modes, "modes"}, {s.screens, "screens"},
        {s.ui, "ui"},          {s.stage, "stage"}, {s.sound, "sound"}, {s.charaCache, "charaCache"},
        {s.effects, "effects"}};
    for (const auto& service : services) {
        if (!service.service) return service.name;
    }
    return nullptr;
}
