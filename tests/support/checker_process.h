// The replay checker of tools/ run as a process of its own, as a player or CI runs it, for the
// tests that set its report or its refusals beside what they expect.
#pragma once

#include <string>

namespace testsupport {

struct CheckerRun {
    int status = -1;  // the exit status; -1 when the checker did not exit by itself
    std::string out;
    std::string err;
};

// Runs the built checker in the folder with the arguments (quoted where they need it) and the
// built game folder's data, keeping what it prints; the files it prints into are gone after.
// environment: assignments the checker runs with ("TMPDIR=t"), quoted where they need it.
CheckerRun RunChecker(const std::string& folder, const std::string& arguments,
                      const std::string& environment = "");

}  // namespace testsupport
