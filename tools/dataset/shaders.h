// The pixel-shader files of the data set. The game's own files hold code for another machine;
// the kit only needs each file to be there under its effect's name, so these are short notes.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace dataset {

struct ShaderFile {
    const char* path;       // relative to the output root
    const char* constants;  // the names the effect takes, in register order
};

std::span<const ShaderFile> GetShaderFiles();

// Every file starts with this line.
inline constexpr const char* kShaderFileHeader = "TOVRA pixel shader placeholder";

// The file's whole text: the header, the effect's name and its constants.
std::string MakeShaderFileText(const ShaderFile& file);

bool BuildShaders(const std::filesystem::path& root, std::string& error);

}  // namespace dataset
