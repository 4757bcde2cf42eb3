// Clocks and memory figures the benchmark reads: wall time, CPU time, peak resident memory.
#pragma once

// Seconds on the monotonic clock, comparable between processes of the same machine.
double monotonic_seconds();
// User plus system CPU seconds of this process, all its threads included.
double cpu_seconds();
// Peak resident memory of this process in KiB (VmHWM), or -1 when unreadable.
long peak_memory_kib();
// The median of the values (0 for none); the values are reordered.
double median_of(double *values, int count);
