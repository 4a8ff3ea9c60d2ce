// Makes the time trial's sounds: short tones, chords and noise bursts under simple envelopes,
// written as 16-bit mono PCM WAV files. Everything is computed from fixed numbers (the noise from a
// seeded generator of its own), so every build writes the same bytes.
//
// usage: make_sounds OUTPUT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// A note: a sine with a little of its octave, a 2 ms attack (no click) and an exponential decay.
// `glide` bends the pitch by that factor over the note.
void addNote(Samples& out, double at, double seconds, double hertz, double level, double decay,
             double glide = 1.0) {
    const auto first = static_cast<std::size_t>(at * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0);
    }
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::fmin(1.0, t / 0.002);
        const double release = std::fmin(1.0, (seconds - t) / 0.005);  // ends at zero
        const double envelope = attack * release * std::exp(-t / decay);
        phase += 2 * kPi * hertz * std::pow(glide, t / seconds) / kRate;
        out[first + i] += level * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
}

// A burst of noise, low-passed by a one-pole filter that closes over the burst: a crash.
void addNoise(Samples& out, double at, double seconds, double level, double decay) {
    const auto first = static_cast<std::size_t>(at * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0);
    }
    std::uint32_t seed = 0x2545F491u;
    double low = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        const double t = static_cast<double>(i) / kRate;
        const double open = 0.5 * std::exp(-t / (seconds / 3)) + 0.05;
        low += open * (white - low);
        const double release = std::fmin(1.0, (seconds - t) / 0.005);
        out[first + i] += level * release * std::exp(-t / decay) * low;
    }
}

bool writeWave(const std::string& path, const Samples& samples) {
    std::ofstream file(path, std::ios::binary);
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    put(36 + data, 4);
    file.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    file.write("data", 4);
    put(data, 4);
    for (const double s : samples) {
        const double clipped = std::fmax(-1.0, std::fmin(1.0, s));
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767))), 2);
    }
    return static_cast<bool>(file);
}

// Notes of the equal-tempered scale, from A4.
double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A run starts: two quick rising blips.
Samples runStart() {
    Samples s = silence(0.16);
    addNote(s, 0.0, 0.07, note(7), 0.35, 0.05);    // E5
    addNote(s, 0.07, 0.09, note(12), 0.35, 0.06);  // A5
    return s;
}

// A gate passed: a bright bell.
Samples gate() {
    Samples s = silence(0.2);
    addNote(s, 0.0, 0.2, note(19), 0.3, 0.07);   // E6
    addNote(s, 0.0, 0.2, note(26), 0.15, 0.05);  // B6
    return s;
}

// A death: a crash of noise over a falling tone; it starts at full strength, on the frame.
Samples death() {
    Samples s = silence(0.35);
    addNoise(s, 0.0, 0.35, 0.9, 0.12);
    addNote(s, 0.0, 0.3, note(-5), 0.4, 0.12, 0.35);  // E4 falling
    return s;
}

// A win: a rising major arpeggio, the last note held.
Samples win() {
    Samples s = silence(0.7);
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        addNote(s, 0.08 * i, i == 3 ? 0.45 : 0.12, note(steps[i]), 0.3, i == 3 ? 0.18 : 0.08);
    }
    return s;
}

// A new best: the win's arpeggio an octave up and faster, with a shimmer of fifths.
Samples newBest() {
    Samples s = silence(0.9);
    const int steps[] = {15, 19, 22, 27, 31, 34};
    for (int i = 0; i < 6; ++i) {
        addNote(s, 0.06 * i, i == 5 ? 0.5 : 0.1, note(steps[i]), 0.22, i == 5 ? 0.2 : 0.06);
    }
    for (int i = 0; i < 4; ++i) {
        addNote(s, 0.4 + 0.1 * i, 0.1, note(34 + 7 * (i % 2)), 0.1, 0.04);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = writeWave(dir + "/start.wav", runStart()) &&
                    writeWave(dir + "/gate.wav", gate()) &&
                    writeWave(dir + "/death.wav", death()) && writeWave(dir + "/win.wav", win()) &&
                    writeWave(dir + "/best.wav", newBest());
    if (!ok) {
        std::fprintf(stderr, "make_sounds: could not write the sounds in %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
