// File helpers of the data-set builder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dataset {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out);
// Creates the folders on the way. A file that already holds these bytes is left untouched, so
// its time stamp only moves when its content does.
bool WriteFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                        std::string& error);
bool WriteFileIfChanged(const std::filesystem::path& path, const std::string& text,
                        std::string& error);

}  // namespace dataset
