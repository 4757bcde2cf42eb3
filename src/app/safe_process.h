// Making the process safe to start, whatever descriptors and signals its launcher handed over.
#pragma once

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, and ignores SIGPIPE. Called
// first thing in main(), before anything opens a file.
void make_process_safe();
