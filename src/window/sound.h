// The sounds of driftle-demo's windows: short cues for a run's start, a gate passed, a death, a
// win and a new best, made at build time by tools/sound/make_sounds and read from sounds/ beside
// pliki/. A build without sound (DRIFTLE_SOUND off: the Windows zip and the portable archive,
// whose SFML has no audio module) compiles a silent stand-in with the same calls.
#pragma once

#include <memory>
#include <ostream>

#include "trial/log.h"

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

// --- The trial's cues, frame by frame ---

// What the frames before told: whether the last one was a spike's restart.
struct CueFollower {
    bool died = false;
};

// The cue of the frame just ended and noted in `log`, if it has one: Death for a spike's restart;
// RunStart for a run's first frame (the session's, an R's), but not after a death, whose sound
// starts the new run; Win, or NewBest, for the run's win in it (`won`, `newBest`).
bool frameCue(CueFollower& follower, const SessionLog& log, bool won, bool newBest, Cue& cue);

// Whether a frame's events press M (which mutes and unmutes) an odd number of times. Read before
// the frame runs, so that M works while the trial waits for the player too.
bool mutePressed(const std::vector<InputEvent>& events);

// Whether this build plays sound at all.
bool soundBuilt();

}  // namespace driftle
