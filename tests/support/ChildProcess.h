// tests/support/ChildProcess.h — runs a program with arguments (no shell) and an environment of
// additions, collects its standard output and standard error apart, and kills it when it runs past
// a time limit, so that a hang is a failed case and not a stuck test.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

struct ChildResult {
    int exitCode = -1;     // -1 when it did not exit by itself
    int signal = 0;        // the signal that ended it, if one did
    bool timedOut = false; // killed at the time limit
    std::string out;
    std::string err;

    std::vector<std::string> ErrLines() const { return Lines(err); }
    std::vector<std::string> OutLines() const { return Lines(out); }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(std::move(line));
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
};

class ChildProcess {
public:
    ChildProcess(std::string program, std::vector<std::string> arguments,
                 std::vector<std::pair<std::string, std::string>> environment = {})
        : program(std::move(program)), arguments(std::move(arguments)), environment(std::move(environment)) {}

    // Starts the program; false when it could not be started.
    bool Start() {
        int outPipe[2], errPipe[2];
        if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const auto& [name, value] : environment) replaced = replaced || entry.rfind(name + "=", 0) == 0;
            if (!replaced) env.push_back(entry);
        }
        for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
        std::vector<char*> argv{program.data()};
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(outPipe[1]);
        close(errPipe[1]);
        outFd = outPipe[0];
        errFd = errPipe[0];
        if (spawned != 0) {
            pid = -1;
            return false;
        }
        return true;
    }

    // Collects the output until the program ends or the limit passes (then it is killed).
    ChildResult Wait(std::chrono::milliseconds limit) {
        ChildResult result;
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (outFd >= 0 || errFd >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                result.timedOut = true;
                kill(pid, SIGKILL);
                break;
            }
            pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left.count())) < 0) break;
            Drain(fds[0], outFd, result.out);
            Drain(fds[1], errFd, result.err);
        }
        for (int* fd : {&outFd, &errFd}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid) {
            if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
        }
        pid = -1;
        return result;
    }

    pid_t Pid() const { return pid; }

    // Runs the program to its end, or kills it at the limit.
    static ChildResult Run(const std::string& program, std::vector<std::string> arguments,
                           std::vector<std::pair<std::string, std::string>> environment = {},
                           std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        ChildProcess child(program, std::move(arguments), std::move(environment));
        if (!child.Start()) return {};
        return child.Wait(limit);
    }

private:
    static void Drain(const pollfd& polled, int& fd, std::string& into) {
        if (fd < 0 || polled.revents == 0) return;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<size_t>(got));
            return;
        }
        close(fd);
        fd = -1;
    }

    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    pid_t pid = -1;
    int outFd = -1;
    int errFd = -1;
};
