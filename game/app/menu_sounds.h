// The sound effects menus and dialogs play (cursor moves 1, decide 2, cancel 3). The application
// installs its implementation; LMenuSounds_notBuilt plays nothing until then. Main thread only.
#pragma once

class LMenuSounds {
public:
    virtual ~LMenuSounds() = default;
    virtual void playSoundEffect(int id) = 0;
};

class LMenuSounds_notBuilt : public LMenuSounds {
public:
    void playSoundEffect(int) override {}
};

// The installed sounds (the stand-in until one is installed; never null).
LMenuSounds& menuSounds();
// Installs sounds (null: the stand-in); the caller keeps them alive while installed.
void setMenuSounds(LMenuSounds* sounds);
