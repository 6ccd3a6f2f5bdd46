/*
 * Writes each listed shader file under the output root as three text lines: the shared header,
 * "effect" with the file's stem, and "constants" with its names. BuildShaders stops at the first
 * failed write and leaves its reason in error.
 */
#include "shaders.h"

#include "file_out.h"

namespace dataset {

namespace {

constexpr ShaderFile kShaderFiles[] = {
    {"data/shader/PS_Raster.pso", "alpha timer freq amp"},
    {"data/shader/PS_PsyBack.pso", "alpha Scroll"},
    {"data/shader/PS_RadialBlur.pso", "alpha level CenterX CenterY"},
    {"data/shader/PS_Mosaic.pso", "alpha mosLv"},
    {"data/shader/PS_Waver.pso", "alpha CenterX CenterY waveSpan waveFrame waveScale"},
};

}  // namespace

std::span<const ShaderFile> GetShaderFiles() {
    return kShaderFiles;
}

std::string MakeShaderFileText(const ShaderFile& file) {
    // For data/shader/PS_Mosaic.pso the stem is PS_Mosaic, which gives "effect PS_Mosaic" and
    // "constants alpha mosLv".
    const std::filesystem::path path(file.path);
    return std::string(kShaderFileHeader) + "\neffect " + path.stem().string() + "\nconstants " +
           file.constants + "\n";
}

bool BuildShaders(const std::filesystem::path& root, std::string& error) {
    for (const ShaderFile& file : kShaderFiles)
        if (!WriteFileIfChanged(root / file.path, MakeShaderFileText(file), error)) return false;
    return true;
}

}  // namespace dataset
