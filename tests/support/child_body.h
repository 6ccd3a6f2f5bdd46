// Code run in a child process of the test's own: for what changes a process for good (a lowered
// limit, capabilities given up, a mount of its own, a signal raised), so that the test runner stays
// as it was.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

// How the child ended and what its body said.
struct ChildEnd {
    int status = -1;   // the wait status; -1 when no child could be started
    std::string said;  // what the body returned, or why nothing came back
    // The body returned its word and the child ended normally.
    bool Returned() const;
};

// Runs body in a forked child and waits for it. The body's string comes back to the caller (empty
// for all well, by the tests' convention, or what went wrong); an exception that leaves the body is
// caught in the child, which would otherwise run the remaining tests there, and reported in said.
// Nothing else leaves the child: it ends by _exit.
ChildEnd RunInChild(const std::function<std::string()>& body);

}  // namespace testsupport
