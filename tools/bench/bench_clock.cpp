// Clocks, read from the operating system.
#include "bench_clock.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>

// Whole seconds plus nanoseconds scaled to seconds, so one double carries both parts.
double monotonic_seconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double cpu_seconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // User and system parts are added field by field; a microsecond sum above one million still
    // comes out right once scaled.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double median_of(double *values, int count) {
    if (count <= 0) {
        return 0.0;
    }
    std::sort(values, values + count);
    // An even count averages the two middle values: {1, 3, 5, 9} gives 4.
    return count % 2 ? values[count / 2] : 0.5 * (values[count / 2 - 1] + values[count / 2]);
}
