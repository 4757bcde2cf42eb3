// Spawning the measured children under GNU time and reading what they and GNU time report.
#include "child_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench_clock.h"

extern char **environ;

namespace {

// GNU time writes the child's peak resident memory (KiB) to its own file, apart from the child's
// output.
long read_peak_kib(const char *path) {
    std::FILE *file = std::fopen(path, "r");
    long peak = 0;
    if (file) {
        if (std::fscanf(file, "%ld", &peak) != 1) {
            peak = 0;
        }
        std::fclose(file);
    }
    return peak;
}

}  // namespace

std::string own_folder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    std::string folder(path, static_cast<size_t>(length));
    return folder.substr(0, folder.find_last_of('/'));
}

ChildRun run_child(const std::string &program, const std::vector<std::string> &arguments) {
    ChildRun run;
    char peak_file[] = "/tmp/przesuwanka-bench-peak-XXXXXX";
    const int peak_fd = mkstemp(peak_file);
    if (peak_fd < 0) {
        return run;
    }
    close(peak_fd);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        unlink(peak_file);
        return run;
    }
    // A whole process's peak memory is GNU time's to measure; the child itself reports only what
    // the program alone knows: when its first frame reached the window.
    std::vector<std::string> words = {TIME_PROGRAM, "-f", "%M", "-o", peak_file, program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    // The sound libraries complain on stderr when there is no sound card.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t child = 0;
    const double spawned = monotonic_seconds();
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (failed != 0) {
        close(pipe_ends[0]);
        unlink(peak_file);
        return run;
    }

    std::string output;
    char buffer[256];
    ssize_t got;
    while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    const bool exited =
        waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const long peak = read_peak_kib(peak_file);
    unlink(peak_file);
    run.spawned = spawned;
    if (exited) {
        run.output = output;
    }
    double first_flip = 0.0;
    if (!exited || peak <= 0 || std::sscanf(output.c_str(), "%lf", &first_flip) != 1 ||
        first_flip <= 0.0) {
        return run;
    }
    run.ok = true;
    run.startup = first_flip - spawned;
    run.peak_kib = peak;
    return run;
}
