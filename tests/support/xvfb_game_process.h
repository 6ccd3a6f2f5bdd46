// The built game run as a process of its own, for the program tests (xvfb_tests only).
#pragma once

#include <string>
#include <utility>

#include "child_process.h"

namespace testsupport {

class cGameProcess : public child::cChildProcess {
public:
    // The program started: the built game, or a test's build of it.
    explicit cGameProcess(std::string program = TOVRA_GAME_EXE) : m_Program(std::move(program)) {}

    // The program, started in the folder. withDisplay false: with no X display to open its
    // window on. ignoredSignal: one of SIGINT and SIGTERM ignored from the start, as under nohup.
    bool Start(const std::string& folder, bool withDisplay = true, int ignoredSignal = 0);

private:
    std::string m_Program;
};

}  // namespace testsupport
