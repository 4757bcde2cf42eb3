// Frames and rests are logged by wrapping calls at link time, so the real platform runs unchanged
// and the benchmark still knows each frame the game asked for, each frame sent to the window, each
// frame that reached it and each rest the game asked for.
#include "call_log.h"

#include <allegro5/allegro.h>

#include "bench_clock.h"
#include "platform/platform.h"

namespace {
CallLog log_so_far;
double first_flip = -1.0;
double first_flip_cpu_time = 0.0;
long first_flip_peak = 0;

void log_request(std::size_t flips_before) {
    log_so_far.requests.push_back(monotonic_seconds());
    log_so_far.request_cpu.push_back(cpu_seconds());
    log_so_far.flips_before_request.push_back(flips_before);
}

void log_send() {
    log_so_far.sends.push_back(monotonic_seconds());
}
}  // namespace

// The calls by their C++ names, as the linker sees them.
extern "C" {
void __real_al_flip_display(void);
void __real__Z13platform_restd(double seconds);

void __wrap_al_flip_display(void) {
    __real_al_flip_display();
    const double now = monotonic_seconds();
    const double cpu = cpu_seconds();
    if (first_flip < 0.0) {
        first_flip = now;
        first_flip_cpu_time = cpu;
        first_flip_peak = peak_resident_kib();
    }
    log_so_far.flips.push_back(now);
    log_so_far.flip_cpu.push_back(cpu);
}

void __wrap__Z13platform_restd(double seconds) {
    const double cpu = cpu_seconds();
    const double started = monotonic_seconds();
    __real__Z13platform_restd(seconds);
    log_so_far.rests.push_back({seconds, started, monotonic_seconds(), cpu});
}

#ifdef PRZ_BENCH_TOLD_FRAMES
// The game asks for a frame through show_frame, which sends it on through platform_show unless
// the window shows it already.
void __real__Z10show_frameRK11WindowFrame(const WindowFrame &frame);
void __real__Z13platform_showRK11WindowFrame(const WindowFrame &frame);

void __wrap__Z10show_frameRK11WindowFrame(const WindowFrame &frame) {
    const std::size_t flips_before = log_so_far.flips.size();
    __real__Z10show_frameRK11WindowFrame(frame);
    log_request(flips_before);
}

void __wrap__Z13platform_showRK11WindowFrame(const WindowFrame &frame) {
    __real__Z13platform_showRK11WindowFrame(frame);
    log_send();
}
#else
// A game that draws its frames itself sends every frame it asks for: a present of the canvas, or
// a flip of what it drew on the back buffer.
void __real__Z13platform_flipv(void);
void __real__Z16platform_presentP14ALLEGRO_BITMAP(ALLEGRO_BITMAP *picture);

// The send is logged first, as it returns first where the frame is told.
void __wrap__Z13platform_flipv(void) {
    const std::size_t flips_before = log_so_far.flips.size();
    __real__Z13platform_flipv();
    log_send();
    log_request(flips_before);
}

void __wrap__Z16platform_presentP14ALLEGRO_BITMAP(ALLEGRO_BITMAP *picture) {
    const std::size_t flips_before = log_so_far.flips.size();
    __real__Z16platform_presentP14ALLEGRO_BITMAP(picture);
    log_send();
    log_request(flips_before);
}
#endif
}

void clear_call_log() {
    log_so_far = CallLog{};
}

const CallLog &call_log() {
    return log_so_far;
}

double first_flip_time() {
    return first_flip;
}

double first_flip_cpu() {
    return first_flip_cpu_time;
}

long first_flip_peak_kib() {
    return first_flip_peak;
}
