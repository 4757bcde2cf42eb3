// Clocks the benchmark reads: wall time and CPU time.
#pragma once

// Seconds on the monotonic clock, comparable between processes of the same machine.
double monotonic_seconds();
// User plus system CPU seconds of this process, all its threads included.
double cpu_seconds();
// The median of the values (0 for none); the values are reordered.
double median_of(double *values, int count);
