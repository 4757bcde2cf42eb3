// Clocks the benchmark reads: wall time and CPU time; and the process's peak memory so far.
#pragma once

// Seconds on the monotonic clock, comparable between processes of the same machine.
double monotonic_seconds();
// User plus system CPU seconds of this process, all its threads included.
double cpu_seconds();
// The most resident memory this process has held so far, in KiB (the kernel's high-water mark).
long peak_resident_kib();
// The median of the values (0 for none); the values are reordered.
double median_of(double *values, int count);
