#include "window/sound.h"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

#include "window/events.h"

#ifdef DRIFTLE_SOUND
#include <AL/alc.h>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif
#endif

namespace driftle {

bool frameCue(CueFollower& follower, const SessionLog& log, bool won, bool newBest, Cue& cue) {
    const bool diedBefore = follower.died;
    follower.died = !won && runAge(log) == 0;
    if (won) {
        cue = newBest ? Cue::NewBest : Cue::Win;
    } else if (follower.died) {
        cue = Cue::Death;
    } else if (runAge(log) == 1 && !diedBefore) {
        cue = Cue::RunStart;
    } else {
        return false;
    }
    return true;
}

bool mutePressed(const std::vector<InputEvent>& events) {
    const auto presses = std::count_if(events.begin(), events.end(), [](const InputEvent& event) {
        return event.isPress(Key::M);
    });
    return presses % 2 == 1;
}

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

// Keeps the lines that OpenAL Soft and ALSA write straight to the standard error, a dozen when
// there is no sound card, off the console while the device is opened.
struct QuietStandardError {
#ifndef _WIN32
    QuietStandardError() {
        std::fflush(stderr);
        kept = dup(2);
        const int none = open("/dev/null", O_WRONLY);
        if (kept >= 0 && none >= 0) {
            dup2(none, 2);
        }
        if (none >= 0) {
            close(none);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (kept >= 0) {
            dup2(kept, 2);
            close(kept);
        }
    }
    int kept = -1;
#endif
};

}  // namespace

struct Voices {
    std::array<sf::SoundBuffer, kCues> buffers;
    std::array<sf::Sound, kCues> sounds;  // one voice a cue
};

Sounds::Sounds() = default;
Sounds::~Sounds() = default;

namespace {

// Opens the device and reads the cues into `voices`; "" or why none are heard. Nothing the
// libraries say meanwhile reaches the console.
std::string openVoices(std::unique_ptr<Voices>& voices) {
    QuietStandardError quietConsole;
    QuietErrors quiet;
    voices = std::make_unique<Voices>();  // the library opens its device with the first
    if (alcGetCurrentContext() == nullptr) {
        voices.reset();
        return "no audio device could be opened";
    }
    for (std::size_t i = 0; i < kCues; ++i) {
        if (!voices->buffers[i].loadFromFile(kCueFiles[i])) {
            voices.reset();
            return std::string(kCueFiles[i]) + " cannot be read";
        }
        voices->sounds[i].setBuffer(voices->buffers[i]);
    }
    return "";
}

}  // namespace

void openSounds(Sounds& sounds, std::ostream& warn) {
#ifndef _WIN32
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // OpenAL Soft's own log, unless the player asks for it
#endif
    const std::string why = openVoices(sounds.voices);
    if (!why.empty()) {
        warn << "driftle-demo: warning: " << why << "; the trial plays silent" << std::endl;
    }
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
