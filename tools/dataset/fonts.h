// The game's three private font files, made from free fonts renamed to the game's faces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dataset {

struct FontCopy {
    const char* output;               // relative to the output root
    const char* sourceFile;           // file name of the free font
    const char* package;              // the Debian package that brings it
    const char* defaultDir;           // where that package puts it
    const char* family;               // the face the game asks for (UTF-8)
    std::vector<uint16_t> languages;  // Windows language ids of the family-name records
};

std::span<const FontCopy> GetFontCopies();

// Looks for sourceFile in each of searchDirs, then in defaultDir; empty when not found.
std::filesystem::path FindFontSource(const FontCopy& font,
                                     std::span<const std::filesystem::path> searchDirs);

// Writes the given copies (GetFontCopies for the game's three); a source that cannot be found
// fails with the package to install.
bool BuildFonts(const std::filesystem::path& root, std::span<const FontCopy> copies,
                std::span<const std::filesystem::path> searchDirs, std::string& error);

}  // namespace dataset
