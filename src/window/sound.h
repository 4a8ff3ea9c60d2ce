// The sounds of driftle-demo's windows: short cues for a run's start, a gate passed, a death, a
// win and a new best, made at build time by tools/sound/make_sounds and read from sounds/ beside
// pliki/. A build without sound (DRIFTLE_SOUND off: the Windows zip and the portable archive,
// whose SFML has no audio module) compiles a silent stand-in with the same calls.
#pragma once

#include <memory>
#include <ostream>

namespace driftle {

enum class Cue { RunStart, Gate, Death, Win, NewBest };

struct Voices;  // the loaded sounds, when there are any

struct Sounds {
    Sounds();
    ~Sounds();
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    std::unique_ptr<Voices> voices;  // none: silent (no audio device, no sounds, or no sound built)
    bool muted = false;
};

// Opens the audio device and reads the cues. Without a device or without the files: one warning
// line on `warn`, and silence from then on.
void openSounds(Sounds& sounds, std::ostream& warn);

// Plays a cue from its start (one already playing starts again); nothing when muted or silent.
void play(Sounds& sounds, Cue cue);

// Mutes or unmutes; muting stops what is playing.
void setMuted(Sounds& sounds, bool muted);

// Whether this build plays sound at all.
bool soundBuilt();

}  // namespace driftle
