// A stand-in of the menu sounds for tests that open dialogs, message windows or stage screens
// without the application's game sound: it plays nothing. MenuSoundsStandIn installs one while it
// lives and then puts back what was installed before. Main thread only.
#pragma once

#include "game/app/menu_sounds.h"

class LMenuSoundsStandIn : public LMenuSounds {
public:
    void playSoundEffect(int) override {}
};

class MenuSoundsStandIn {
public:
    MenuSoundsStandIn() : previous_(installedMenuSounds()) { setMenuSounds(&sounds_); }
    ~MenuSoundsStandIn() { setMenuSounds(previous_); }
    MenuSoundsStandIn(const MenuSoundsStandIn&) = delete;
    MenuSoundsStandIn& operator=(const MenuSoundsStandIn&) = delete;

private:
    LMenuSoundsStandIn sounds_;
    LMenuSounds* previous_;
};
