/*
 * Starts a program with its standard output on a pipe, collects that output against a deadline,
 * then reaps the child and judges its exit status. Text is handed back only if the output came to
 * its end and the program exited with 0; otherwise the caller gets nothing, even if some output
 * was read.
 */
#include "cli/ProgramOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace tl {

namespace {

constexpr std::size_t MostOutput = 64 * 1024;
constexpr auto LongestWait = std::chrono::seconds(30);

}  // namespace

std::optional<std::string> programOutput(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy dup2 makes as its
    // standard output does not carry the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string output;
    bool finished = false;
    const auto deadline = std::chrono::steady_clock::now() + LongestWait;
    for (;;) {
        // The time left is worked out afresh on each pass, so neither a signal nor a slow trickle
        // of output extends the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[4096];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // A read of 0 comes only once every write end is closed, which is why the parent
            // closed its own copy after spawning.
            finished = got == 0;  // the end of its output
            break;
        }
        // Reading goes on past the limit and drops the data, so a talkative program is not stuck
        // on a full pipe. The last append may overshoot: 65000 bytes plus 4096 make 69096, cut to
        // 65536 below.
        if (output.size() < MostOutput) output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (!finished) ::kill(child, SIGKILL);
    int status = 0;
    // Waiting also after a kill keeps the child from staying behind as a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    if (output.size() > MostOutput) output.resize(MostOutput);
    return output;
}

}  // namespace tl
