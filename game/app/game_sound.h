// The game's sound interface and the movie player. One implementation is installed at set-up
// (LGameSoundService). Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/memory/mem_block.h"
#include "engine/core/memory/ref_counted.h"

// What the application needs of a movie: the targets it is shown on.
struct LMovieTargets {
    RRef<RRefCounted> layer;  // a texture layer, or null
    RRef<RRefCounted> node;   // a scene node, or null
    bool confirmSkip = false;
};

inline constexpr std::uint32_t kEndlessBgmSteps = 0xFFFFFFFFu;

class LGameSound {
public:
    virtual ~LGameSound() = default;
    virtual void init() = 0;
    virtual void shutdown() = 0;
    virtual void resetBgmFade() = 0;
    // The music track playing; 0 none.
    virtual int currentBgmId() const = 0;
    // Whether the music channel still plays a track (false once a track has ended).
    virtual bool isBgmPlaying() const = 0;
    // The length of the track played last, in steps of 1/60 s from its start: kEndlessBgmSteps
    // for a track that loops, 0 when none could be opened. Counted against the game's own steps,
    // it ends a track for a mode as the track ends at the game's pace, whatever the audio
    // device's clock says of a program held or slowed.
    virtual std::uint32_t bgmSteps() const = 0;
    virtual void playBgm(int id) = 0;
    // Stops the music channel with that fade and forgets the track.
    virtual void stopBgm(int fadeMs) = 0;
    // A sound effect by id (dropped when every effect channel is busy).
    virtual void playSoundEffect(int id) = 0;
    virtual void stopSoundEffect(int id) = 0;
    // A voice kind of a character voice row from the character's voice bank, tagged with its
    // speaker's owner tag (0 none); every character voice stopped with a fade.
    virtual void playCharacterVoice(int row, int kind, int owner) = 0;
    virtual void stopCharacterVoices(int fadeMs) = 0;
    // A voice kind of a character voice row from the bank given (the stage's system voices), on
    // the character voices' channels; no owner.
    virtual void playBankVoice(int row, int kind, const RRef<RMemBlock>& bank) = 0;
    // Narration by row of the narration table (a row without a name plays nothing); a new one
    // replaces the old.
    virtual void playNarration(int row) = 0;
    virtual void stopNarration() = 0;
    // Starts the movie file on the targets; false when it cannot start.
    virtual bool startMovie(std::u16string_view path, std::uint32_t skipButtons,
                            const LMovieTargets& targets) = 0;
    virtual void skipMovie() = 0;
    virtual bool isMoviePlaying() const = 0;
    virtual bool isFullScreenMovie() const = 0;
};

// The music switch of the modes and stage commands: 36 keeps the music, 0 stops it with a short
// fade, the track playing is not restarted; true when a new track started.
bool changeBgm(LGameSound& sound, int id);
