// Synthesises the sounds sample by sample. Every sound starts and ends in true silence, so
// neither the game's fast repeats nor its cut-offs can click.
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float two_pi = 6.2831853f;
constexpr float lead_in = 0.0015f;  // seconds of silence before the attack
constexpr float tail_out = 0.004f;  // seconds of silence after the fade

// xorshift: a fixed seed keeps the noise, and so the file, the same on every build
struct noise_source {
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xffffff) / 8388608.0f - 1.0f;
    }
};

// Chamberlin state-variable filter; band-pass output.
struct band_pass {
    float low = 0, band = 0;
    float step(float in, float centre_hz, float damping) {
        const float f = 2.0f * std::sin(3.14159265f * centre_hz / sound_rate);
        low += f * band;
        const float high = in - low - damping * band;
        band += f * high;
        return band;
    }
};

float smooth_step_up(float t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : 0.5f - 0.5f * std::cos(3.14159265f * t);
}

// Silence at both ends, a raised-cosine fade before the tail, and the peak set to peak_dbfs.
std::vector<float> finish(std::vector<float> body, float fade_seconds, float peak_dbfs) {
    const int fade = static_cast<int>(fade_seconds * sound_rate);
    const int n = static_cast<int>(body.size());
    for (int i = 0; i < fade && i < n; ++i) {
        body[n - 1 - i] *= smooth_step_up(static_cast<float>(i) / fade);
    }
    float peak = 0;
    for (float s : body) {
        peak = std::max(peak, std::fabs(s));
    }
    const float gain = peak > 0 ? std::pow(10.0f, peak_dbfs / 20.0f) / peak : 0;
    std::vector<float> out(static_cast<int>(lead_in * sound_rate), 0.0f);
    for (float s : body) {
        out.push_back(s * gain);
    }
    out.resize(out.size() + static_cast<int>(tail_out * sound_rate), 0.0f);
    return out;
}

int samples_for(float seconds) {
    return static_cast<int>(seconds * sound_rate);
}

}  // namespace

std::vector<float> synth_tock() {
    // A small hardwood block: a few strongly damped modes, a slight pitch drop as it settles,
    // and a breath of filtered noise for the contact.
    const int n = samples_for(0.1f - lead_in - tail_out);
    std::vector<float> body(n);
    noise_source noise{0x5eed0003u};
    band_pass contact;
    float phase[3] = {0, 0, 0};
    const float freq[3] = {430, 1145, 2380};
    const float decay[3] = {0.020f, 0.010f, 0.0045f};
    const float level[3] = {1.0f, 0.45f, 0.18f};
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / sound_rate;
        const float attack = smooth_step_up(t / 0.0018f);
        float s = 0;
        for (int m = 0; m < 3; ++m) {
            const float bend = 1.0f + 0.06f * std::exp(-t / 0.008f);
            phase[m] += two_pi * freq[m] * bend / sound_rate;
            s += level[m] * std::exp(-t / decay[m]) * std::sin(phase[m]);
        }
        s += 0.5f * std::exp(-t / 0.003f) * contact.step(noise.next(), 1800, 0.9f);
        body[i] = s * attack;
    }
    return finish(body, 0.03f, -3.0f);
}

std::vector<float> synth_chime() {
    // A rising arpeggio of small bells (C, E, G, high C), each with a slightly detuned twin
    // for shimmer; the last note rings longest.
    const float notes[4] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    const float starts[4] = {0.0f, 0.085f, 0.17f, 0.255f};
    const float partials[4] = {1.0f, 2.0f, 3.01f, 4.2f};
    const float weights[4] = {1.0f, 0.32f, 0.12f, 0.05f};
    const float decays[4] = {0.42f, 0.18f, 0.09f, 0.05f};
    const int n = samples_for(1.3f - lead_in - tail_out);
    std::vector<float> body(n, 0.0f);
    for (int k = 0; k < 4; ++k) {
        const float ring = k == 3 ? 1.7f : 1.0f;
        const int first = samples_for(starts[k]);
        for (int i = first; i < n; ++i) {
            const float t = static_cast<float>(i - first) / sound_rate;
            const float attack = smooth_step_up(t / 0.004f);
            float s = 0;
            for (int p = 0; p < 4; ++p) {
                const float env = std::exp(-t / (decays[p] * ring));
                const float f = notes[k] * partials[p];
                s += weights[p] * env *
                     (std::sin(two_pi * f * t) + 0.3f * std::sin(two_pi * f * 1.0017f * t));
            }
            body[i] += 0.8f * s * attack;
        }
    }
    return finish(body, 0.25f, -2.0f);
}

std::vector<float> synth_whoosh() {
    // Air rushing past: noise through a band-pass whose centre sweeps up and back down as the
    // swell rises and falls, over a softer low rumble.
    const int n = samples_for(0.4f - lead_in - tail_out);
    std::vector<float> body(n);
    noise_source noise{0x5eed0007u};
    band_pass air, rumble;
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) / n;
        const float swell = std::pow(std::sin(3.14159265f * std::pow(x, 0.8f)), 2.0f);
        const float centre = 350.0f + 1700.0f * std::sin(3.14159265f * std::pow(x, 0.7f));
        const float white = noise.next();
        const float s = air.step(white, centre, 0.7f) + 0.6f * rumble.step(white, 220.0f, 1.2f);
        body[i] = s * swell;
    }
    return finish(body, 0.02f, -5.0f);
}
