// The generated data set: everything the game loads from "data/", made from nothing but this
// builder's own tables and a few free fonts. Each kind of asset has its own Build step.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dataset {

struct BuildOptions {
    std::filesystem::path root;                   // the set goes to root/data/...
    std::vector<std::filesystem::path> fontDirs;  // searched before the Debian font folders
};

// Runs every step; false with a reason on the first failure.
bool BuildDataset(const BuildOptions& options, std::string& error);

}  // namespace dataset
