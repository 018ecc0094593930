#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "wave_file.h"

namespace resgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Raised-cosine ramp from 0 to 1 over `length` seconds: no click where a sound starts or stops.
double ramp(double t, double length) {
    if (t <= 0.0) return 0.0;
    if (t >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * t / length);
}

// A struck tone: a sine with a quickly dying fourth partial (the "mallet" of a marimba bar),
// a short soft attack and an exponential decay. `frequency` may glide: it is read every sample.
struct Bar {
    double start;  // seconds
    double decay;  // time constant, seconds
    double level;
    std::function<double(double)> frequency;  // Hz at time t since the start
};

std::vector<double> render(std::size_t count, const std::vector<Bar>& bars, double fadeOut) {
    std::vector<double> out(count, 0.0);
    const double dt = 1.0 / kSoundRate;
    for (const Bar& bar : bars) {
        double phase = 0.0;
        double overtonePhase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) * dt - bar.start;
            if (t < 0.0) continue;
            const double body = std::sin(phase) + 0.12 * std::sin(2.0 * phase);
            const double mallet = 0.22 * std::exp(-t / 0.008) * std::sin(overtonePhase);
            out[i] += bar.level * ramp(t, 0.003) * std::exp(-t / bar.decay) * (body + mallet);
            const double f = bar.frequency(t);
            phase = std::fmod(phase + 2.0 * kPi * f * dt, 2.0 * kPi);
            overtonePhase = std::fmod(overtonePhase + 2.0 * kPi * 4.0 * f * dt, 2.0 * kPi);
        }
    }
    // The last sample is exactly silent, so cutting the sound off never pops.
    for (std::size_t i = 0; i < count; ++i) {
        const double toEnd = static_cast<double>(count - 1 - i) * dt;
        out[i] *= ramp(toEnd, fadeOut);
    }
    return out;
}

Bytes toPcm16(const std::vector<double>& signal) {
    ByteWriter w;
    for (double s : signal) {
        const double v = std::clamp(std::round(s * 32767.0), -32768.0, 32767.0);
        w.le16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return w.take();
}

Bytes toPcm8(const std::vector<double>& signal) {
    Bytes out;
    out.reserve(signal.size());
    for (double s : signal) {
        const double v = std::clamp(128.0 + std::round(s * 127.0), 0.0, 255.0);
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

Bytes checked(Bytes file, std::size_t expected, const char* what) {
    if (file.size() != expected) {
        throw std::logic_error(std::string(what) + ": " + std::to_string(file.size()) + " bytes instead of " +
                               std::to_string(expected));
    }
    return file;
}

}  // namespace

Bytes clickSound() {
    // D6, short and bright enough to be heard under typing, soft enough not to annoy.
    const std::vector<Bar> bars{
        {0.0, 0.035, 0.42, [](double) { return 1174.66; }},
    };
    return checked(makeMonoWave(kSoundRate, 16, toPcm16(render(4324, bars, 0.030)), {}), 8692, "click sound");
}

Bytes doneSound() {
    // A rising fourth, G5 then C6: the sound of a finished job.
    const std::vector<Bar> bars{
        {0.000, 0.060, 0.34, [](double) { return 783.99; }},
        {0.085, 0.075, 0.40, [](double) { return 1046.50; }},
    };
    const std::vector<InfoField> info{
        {"ISFT", "ceilcalc make_resources"},
        {"ICMT", "Calculation done."},
    };
    return checked(makeMonoWave(kSoundRate, 8, toPcm8(render(6603, bars, 0.040)), info), 6718, "done sound");
}

Bytes spareSound() {
    // A low tone sliding from A4 down towards G4.
    const std::vector<Bar> bars{
        {0.0, 0.045, 0.40, [](double t) { return 392.0 + 48.0 * std::exp(-t / 0.05); }},
    };
    const std::vector<InfoField> info{
        {"ICMT", "Unused tone"},
    };
    return checked(makeMonoWave(kSoundRate, 16, toPcm16(render(3669, bars, 0.030)), info), 7414, "spare sound");
}

Bytes soundResource(int index) {
    switch (index) {
    case 1: return doneSound();
    case 6: return spareSound();
    case 0: case 2: case 3: case 4: case 5: case 7: return clickSound();
    default: return {};
    }
}

}  // namespace resgen
