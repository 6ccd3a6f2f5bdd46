/*
 * Runs a function in a forked child and carries its returned string back to the parent through a
 * pipe. The child writes the string, flushes stdio and leaves by _exit, with code 0 after a return
 * and 3 after an exception. The parent reads until the pipe's end of file and only then reaps the
 * child. Reading first means a word larger than the pipe can hold cannot leave the child blocked
 * in write while the parent blocks in waitpid.
 */
#include "support/child_body.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace testsupport {

namespace {

constexpr int kReturned = 0;
constexpr int kThrew = 3;

// Retries after a signal and stops quietly on any other error or zero-byte write, so a failed
// write leaves the parent with a shortened word.
void WriteAll(int file, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t written = write(file, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<size_t>(written);
    }
}

std::string ReadAll(int file) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return text;
        text.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

bool ChildEnd::Returned() const {
    // The -1 guard keeps a child that never started from being read as a wait status.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == kReturned;
}

ChildEnd RunInChild(const std::function<std::string()>& body) {
    ChildEnd end;
    int channel[2];
    // Close-on-exec keeps programs that the body execs from holding the write end, which would
    // keep the parent's read from ever ending.
    if (pipe2(channel, O_CLOEXEC) != 0) {
        end.said = "no pipe to the child";
        return end;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        int code = kReturned;
        std::string said;
        try {
            said = body();
        } catch (const std::exception& e) {
            said = std::string("an exception left the body: ") + e.what();
            code = kThrew;
        } catch (...) {
            said = "an exception left the body";
            code = kThrew;
        }
        WriteAll(channel[1], said);
        // _exit skips stdio's own flushing, so whatever the body printed would otherwise be lost.
        std::fflush(nullptr);
        _exit(code);
    }
    // The parent's write end must close before reading, or the read never sees end of file.
    // Closing it here, before the fork check, also closes both ends when the fork failed.
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        end.said = "no child";
        return end;
    }
    end.said = ReadAll(channel[0]);
    close(channel[0]);
    while (waitpid(child, &end.status, 0) < 0 && errno == EINTR) {
    }
    // A signal's name replaces the word only when the child wrote nothing, so a partial word is
    // kept.
    if (WIFSIGNALED(end.status) && end.said.empty())
        end.said = std::string("the child was ended by ") + strsignal(WTERMSIG(end.status));
    return end;
}

}  // namespace testsupport
