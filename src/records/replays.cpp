/*
 * Hands a demo to a separate program through its standard input, reads the reply from its standard
 * output and turns that text into a Verdict. A counter shared by all threads is raised before
 * anything is opened and bounds how many children run. Then come the pipes, the spawn, one poll
 * loop that feeds and drains side by side, the reaping of the child and last the parsing. Once the
 * spawn has succeeded, the child is waited for before its outcome is judged. The same hash gives a
 * run its identity here and hides the players' keys in the service.
 */
#include "records/replays.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace driftle::records {

namespace {

std::atomic<int> running{0};

// Closes a descriptor once.
struct Fd {
    int fd = -1;
    ~Fd() { close(); }
    void close() {
        if (fd >= 0) {
            ::close(fd);
            // Forgetting the number matters in a threaded process: a second close could hit a
            // descriptor that another thread has been given since.
            fd = -1;
        }
    }
};

}  // namespace

std::string sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits go first, so the byte 0x3a becomes "3a".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

ChildOutcome verifyInChild(const std::string& program, const std::string& bytes, int maxChildren,
                           Verdict& verdict, std::string& why) {
    // Adds first and judges the value from before the addition, so two threads cannot both take
    // the last place. With maxChildren 8, a call that gets 7 goes on, while one that gets 8 takes
    // its addition back and is refused.
    if (running.fetch_add(1) >= maxChildren) {
        running.fetch_sub(1);
        why = "all replays busy";
        return ChildOutcome::Full;
    }
    // Gives the place back on each return below, and also when a string operation throws.
    struct Release {
        ~Release() { running.fetch_sub(1); }
    } release;

    int toChild[2];
    int fromChild[2];
    // O_CLOEXEC keeps these ends out of children that other threads start meanwhile. A stray copy
    // of the writing end would keep this child from seeing the end of its input.
    if (pipe2(toChild, O_CLOEXEC) != 0) {
        why = std::string("pipe: ") + std::strerror(errno);
        return ChildOutcome::Failed;
    }
    Fd childIn{toChild[0]}, input{toChild[1]};
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        why = std::string("pipe: ") + std::strerror(errno);
        return ChildOutcome::Failed;
    }
    Fd output{fromChild[0]}, childOut{fromChild[1]};

    // posix_spawn only execs in the child: no code of this threaded server runs there. Nothing
    // but the two pipes reaches it (the server's sockets stay behind).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry the close-on-exec flag, so 0 and 1 survive the exec.
    // Descriptor 2 is left alone, so the child shares the server's standard error.
    posix_spawn_file_actions_adddup2(&actions, childIn.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, childOut.fd, 1);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const std::string limit = std::to_string(bytes.size());
    std::string arg0 = program, arg1 = limit;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copies of the child's ends: while it held the writing one, reading
    // `output` would never reach the end of file and the loop would run until the deadline.
    childIn.close();
    childOut.close();
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        why = program + ": " + std::strerror(spawned);
        return ChildOutcome::Failed;
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(kVerifyWallSeconds);
    // A blocking write of a large demo could stall against a child that is itself waiting for its
    // output to be read, and would overlook the deadline.
    fcntl(input.fd, F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    std::string said;
    bool timedOut = false;
    if (bytes.empty()) {
        input.close();
    }
    while (output.fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        // The zeroed revents matter when poll is interrupted: both blocks below are then skipped,
        // and the loop polls again with the time that is left.
        pollfd fds[2] = {{output.fd, POLLIN, 0}, {input.fd, POLLOUT, 0}};
        const int ready = poll(fds, input.fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (input.fd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(input.fd, bytes.data() + written, bytes.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            // A write error ends only the feeding, as the child may already have replied. After
            // the last byte, closing is what tells the child that its input is complete.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == bytes.size()) {
                input.close();
            }
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            char buffer[65536];
            const ssize_t n = read(output.fd, buffer, sizeof buffer);
            if (n > 0) {
                said.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                output.close();
            }
        }
    }
    if (timedOut) {
        kill(pid, SIGKILL);
    }
    input.close();
    output.close();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Judged before the exit status, so that our own SIGKILL is reported as the time limit and not
    // as a signal.
    if (timedOut) {
        why = "the replay took longer than " + std::to_string(kVerifyWallSeconds) + " s";
        return ChildOutcome::Failed;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = WIFSIGNALED(status) ? "the replay ended by signal " + std::to_string(WTERMSIG(status))
                                  : "the replay failed";
        return ChildOutcome::Failed;
    }
    // The reply is one line, followed for a good run by the demo and the canonical text with
    // nothing between them. After "ok 900 1200" the next 1200 bytes are the demo and the rest is
    // canonical. The length is checked against what follows the newline, so neither substr below
    // starts past the end.
    const std::size_t end = said.find('\n');
    const std::string line = said.substr(0, end);
    verdict = Verdict{};
    if (line.rfind("refused ", 0) == 0) {
        verdict.reason = line.substr(8);
        return ChildOutcome::Done;
    }
    unsigned long frames = 0;
    unsigned long length = 0;
    if (end != std::string::npos &&
        std::sscanf(line.c_str(), "ok %lu %lu", &frames, &length) == 2 && frames > 0 &&
        length <= said.size() - end - 1) {
        verdict.ok = true;
        verdict.frames = static_cast<std::uint32_t>(frames);
        verdict.demo = said.substr(end + 1, length);
        verdict.canonical = said.substr(end + 1 + length);
        verdict.identity = sha256Hex(verdict.canonical);
        return ChildOutcome::Done;
    }
    why = "the replay said nothing usable";
    return ChildOutcome::Failed;
}

}  // namespace driftle::records
