// File helpers of the data-set builder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dataset {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out);
// Creates the folders on the way. A file that already holds these bytes is left untouched, so
// its time stamp only moves when its content does; any other is replaced whole or not at all
// (platform/common/whole_file.h), error then saying which step failed and why.
bool WriteFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                        std::string& error);
bool WriteFileIfChanged(const std::filesystem::path& path, const std::string& text,
                        std::string& error);

}  // namespace dataset
