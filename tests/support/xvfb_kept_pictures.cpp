/*
 * Paths under the build's test output folder, with the folder made on demand, and PNG files
 * written at them.
 */
#include "support/xvfb_kept_pictures.h"

#include <filesystem>

namespace testsupport {

std::string KeptPicturePath(const std::string& name) {
    const std::filesystem::path folder = TOVRA_TEST_OUTPUT_DIR;
    std::error_code error;
    // An error making the folder is dropped: the path comes back all the same.
    std::filesystem::create_directories(folder, error);
    return (folder / name).string();
}

std::string KeepPicture(const std::string& name, const Picture& picture) {
    const std::string path = KeptPicturePath(name);
    // An empty picture, as a failed wait returns, writes nothing, but its path still comes back
    // for the message.
    if (picture.width > 0) WritePngFile(path, picture.width, picture.height, picture.rgba);
    return path;
}

}  // namespace testsupport
