// Times programs from their start to their first painted window, taking them
// in turn round after round so that the machine's load falls on all alike:
//
//   tesselink_startup_race [--rounds N] "PROGRAM [ARG...]"...
//
// Each program prints the CLOCK_MONOTONIC time of its first paint (see
// FirstPaint.h) and ends at once. For every program the median and fastest
// wall time from the spawn to the first paint are printed, with the median
// CPU time (user + system) the program used up to then, and both medians as
// multiples of the first program's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long nanoseconds(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + static_cast<long long>(t.tv_usec) * 1000LL;
}

struct Run {
    long long wall = -1;  // spawn to first paint, ns
    long long cpu = -1;   // user + system time of the whole run, ns
};

// One run of the command (its words split at blanks); wall = -1 when it failed.
Run runOnce(const std::string& command) {
    std::istringstream words(command);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    std::vector<char*> argv;
    for (std::string& p : parts) argv.push_back(p.data());
    argv.push_back(nullptr);

    int out[2];
    if (parts.empty() || pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    pid_t pid = 0;
    const long long start = monotonicNow();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (spawned == 0) wait4(pid, &status, 0, &usage);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return {};
    return Run{std::atoll(text.c_str()) - start, nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime)};
}

double median(std::vector<long long> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? static_cast<double>(v[m]) : (static_cast<double>(v[m - 1]) + static_cast<double>(v[m])) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 30;
    std::vector<std::string> commands;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else
            commands.emplace_back(argv[i]);
    }
    if (commands.empty() || rounds < 1) {
        std::fprintf(stderr, "usage: %s [--rounds N] \"PROGRAM [ARG...]\"...\n", argv[0]);
        return 2;
    }
    std::vector<std::vector<long long>> wall(commands.size()), cpu(commands.size());
    for (int r = 0; r < rounds; ++r) {
        for (size_t p = 0; p < commands.size(); ++p) {
            // A run that ends without a first paint (a crowded machine can
            // make a display connection fail) is tried again, twice at most.
            Run run = runOnce(commands[p]);
            for (int retry = 0; run.wall < 0 && retry < 2; ++retry) run = runOnce(commands[p]);
            if (run.wall < 0) {
                std::fprintf(stderr, "%s: no first paint\n", commands[p].c_str());
                return 1;
            }
            wall[p].push_back(run.wall);
            cpu[p].push_back(run.cpu);
        }
    }
    const double wallBase = median(wall[0]), cpuBase = median(cpu[0]);
    std::printf("%d rounds, start to first paint (ms)\n", rounds);
    std::printf("%-50s %9s %9s %7s %9s %7s\n", "program", "wall med", "wall min", "ratio", "cpu med", "ratio");
    for (size_t p = 0; p < commands.size(); ++p) {
        const double w = median(wall[p]), c = median(cpu[p]);
        const long long fastest = *std::min_element(wall[p].begin(), wall[p].end());
        std::printf("%-50s %9.2f %9.2f %7.2f %9.2f %7.2f\n", commands[p].c_str(), w / 1e6,
                    static_cast<double>(fastest) / 1e6, w / wallBase, c / 1e6, c / cpuBase);
    }
    return 0;
}
