// Pictures a program test keeps for a look after the run, in the build's test output folder
// (xvfb_tests only).
#pragma once

#include <string>

#include "support/test_support.h"

namespace testsupport {

// Where a picture of the name is kept; makes the folder.
std::string KeptPicturePath(const std::string& name);
// The picture kept there; its path.
std::string KeepPicture(const std::string& name, const Picture& picture);

}  // namespace testsupport
