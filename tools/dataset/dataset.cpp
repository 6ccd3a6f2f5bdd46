/*
 * Builds the data set by running the image table, font, shader and sound steps in that order,
 * stopping at the first step that fails.
 */
#include "dataset.h"

#include "fonts.h"
#include "image_tables.h"
#include "shaders.h"
#include "sounds.h"

namespace dataset {

bool BuildDataset(const BuildOptions& options, std::string& error) {
    if (!BuildImageTables(options.root, error)) return false;
    if (!BuildFonts(options.root, GetFontCopies(), options.fontDirs, error)) return false;
    if (!BuildShaders(options.root, error)) return false;
    if (!BuildSounds(options.root, error)) return false;
    return true;
}

}  // namespace dataset
