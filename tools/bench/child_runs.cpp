// Spawning the measured children and reading what they report.
#include "child_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "bench_clock.h"

extern char **environ;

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
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return run;
    }
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments) {
        argv.push_back(const_cast<char *>(argument.c_str()));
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
    const int failed =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (failed != 0) {
        close(pipe_ends[0]);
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
    rusage usage;
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return run;
    }
    double first_flip = 0.0;
    long peak = 0;
    double cpu = 0.0;
    double ready = 0.0;
    if (std::sscanf(output.c_str(), "%lf %ld %lf %lf", &first_flip, &peak, &cpu, &ready) != 4 ||
        first_flip <= 0.0) {
        return run;
    }
    run.ready = ready - spawned;
    run.ok = true;
    run.startup = first_flip - spawned;
    run.startup_cpu = cpu;
    run.peak_kib = std::max(peak, static_cast<long>(usage.ru_maxrss));
    return run;
}
