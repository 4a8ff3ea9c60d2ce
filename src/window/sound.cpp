#include "window/sound.h"

#ifdef DRIFTLE_SOUND
#include <AL/alc.h>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include <array>
#include <string>
#endif

namespace driftle {

#ifdef DRIFTLE_SOUND

namespace {

// The cues' files, in the order of Cue.
constexpr const char* kCueFiles[] = {"sounds/start.wav", "sounds/gate.wav", "sounds/death.wav",
                                     "sounds/win.wav", "sounds/best.wav"};
constexpr std::size_t kCues = sizeof kCueFiles / sizeof kCueFiles[0];

// Keeps the audio library's own error lines (one per failed call, each of them) off the console
// while it lives: the session says in one line what went wrong.
struct QuietErrors {
    QuietErrors() : kept(sf::err().rdbuf(nullptr)) {}
    ~QuietErrors() { sf::err().rdbuf(kept); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;
    std::streambuf* kept;
};

}  // namespace

struct Voices {
    std::array<sf::SoundBuffer, kCues> buffers;
    std::array<sf::Sound, kCues> sounds;  // one voice a cue
};

Sounds::Sounds() = default;
Sounds::~Sounds() = default;

void openSounds(Sounds& sounds, std::ostream& warn) {
    QuietErrors quiet;
    auto voices = std::make_unique<Voices>();  // the library opens its device with the first
    if (alcGetCurrentContext() == nullptr) {
        warn << "driftle-demo: warning: no audio device could be opened; the trial plays silent"
             << std::endl;
        return;
    }
    for (std::size_t i = 0; i < kCues; ++i) {
        if (!voices->buffers[i].loadFromFile(kCueFiles[i])) {
            warn << "driftle-demo: warning: " << kCueFiles[i]
                 << " cannot be read; the trial plays silent" << std::endl;
            return;
        }
        voices->sounds[i].setBuffer(voices->buffers[i]);
    }
    sounds.voices = std::move(voices);
}

void play(Sounds& sounds, Cue cue) {
    if (sounds.muted || !sounds.voices) {
        return;
    }
    sf::Sound& voice = sounds.voices->sounds[static_cast<std::size_t>(cue)];
    voice.stop();
    voice.play();
}

void setMuted(Sounds& sounds, bool muted) {
    sounds.muted = muted;
    if (muted && sounds.voices) {
        for (sf::Sound& voice : sounds.voices->sounds) {
            voice.stop();
        }
    }
}

bool soundBuilt() {
    return true;
}

#else

// The silent stand-in.
struct Voices {};

Sounds::Sounds() = default;
Sounds::~Sounds() = default;

void openSounds(Sounds&, std::ostream&) {}

void play(Sounds&, Cue) {}

void setMuted(Sounds& sounds, bool muted) {
    sounds.muted = muted;
}

bool soundBuilt() {
    return false;
}

#endif

}  // namespace driftle
