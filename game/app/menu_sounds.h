// The sound effects menus and dialogs play (cursor moves 1, decide 2, cancel 3). The application
// installs its implementation (the game sound, at its set-up); using them before then stops the
// program. Main thread only.
#pragma once

class LMenuSounds {
public:
    virtual ~LMenuSounds() = default;
    virtual void playSoundEffect(int id) = 0;
};

// The installed sounds (the program stops when there are none).
LMenuSounds& menuSounds();
// The installed sounds, or null.
LMenuSounds* installedMenuSounds();
// Installs sounds (null: none); the caller keeps them alive while installed.
void setMenuSounds(LMenuSounds* sounds);
