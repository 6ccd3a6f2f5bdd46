// Font files and their faces, shared by both backends: the game's private font files (added and
// removed by path), the few system faces, and the choice of a face by its name.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

// Lives for the whole process: fonts may be drawn up to the very end. Null when FreeType does
// not start.
FT_Library FreeTypeLibrary();

// A face: the bytes of its file and its index in it.
struct FaceChoice {
    FontBytes bytes;
    int index = 0;
};

// The game's own fonts first, then the system's by name, then the default face; false when
// there is no face at all.
bool ChooseFace(const char* name, FaceChoice* out);
// The face for characters a font lacks (Japanese among them); false when it is not installed.
bool ChooseFallbackFace(FaceChoice* out);

// A private font file by its resolved path: the number of faces it holds (0 when it is no font
// file). Each addition counts; the file is forgotten when its additions are all removed.
int AddPrivateFontFile(const char* resolvedPath);
// 1 when the file had been added, else 0.
int RemovePrivateFontFile(const char* resolvedPath);

}  // namespace kit
