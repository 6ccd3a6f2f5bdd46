/*
 * Turns free font files found on the build machine into the game's private font files. A fixed
 * list pairs each output path with a source file name, the package that installs it, that
 * package's directory, the family name to write and the Windows language ids for the name records.
 * BuildFonts walks the copies in order: it finds each source with FindFontSource, reads it,
 * rewrites its family name with RenameFontFamily and writes the result through WriteFileIfChanged.
 * The first failure stops the run, with a message in error.
 */
#include "fonts.h"

#include <system_error>

#include "file_out.h"
#include "font_names.h"

namespace dataset {

namespace {

// Built once, on the first call, as a function-local static, so the span that GetFontCopies hands
// out stays valid for the rest of the program.
const std::vector<FontCopy>& Copies() {
    static const std::vector<FontCopy> copies = {
        {"data/datJ.vorn",
         "ipag.ttf",
         "fonts-ipafont-gothic",
         "/usr/share/fonts/opentype/ipafont-gothic",
         "しねきゃぷしょん",
         {0x0409, 0x0411}},
        {"data/datE.vorn",
         "DejaVuSans-Bold.ttf",
         "fonts-dejavu-core",
         "/usr/share/fonts/truetype/dejavu",
         "BloodWax",
         {0x0409}},
        {"data/datN.vorn",
         "DejaVuSansMono.ttf",
         "fonts-dejavu-core",
         "/usr/share/fonts/truetype/dejavu",
         "Data Sun Fixed-Width",
         {0x0409}},
    };
    return copies;
}

}  // namespace

std::span<const FontCopy> GetFontCopies() {
    return Copies();
}

std::filesystem::path FindFontSource(const FontCopy& font,
                                     std::span<const std::filesystem::path> searchDirs) {
    // The error_code overload keeps is_regular_file from throwing, so a missing or unreadable
    // directory simply counts as "not found".
    std::error_code ec;
    // The first hit wins: each search directory in the given order, and only then the package's
    // default directory.
    for (const auto& dir : searchDirs) {
        const auto candidate = dir / font.sourceFile;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    const auto fallback = std::filesystem::path(font.defaultDir) / font.sourceFile;
    if (std::filesystem::is_regular_file(fallback, ec)) return fallback;
    return {};
}

bool BuildFonts(const std::filesystem::path& root, std::span<const FontCopy> copies,
                std::span<const std::filesystem::path> searchDirs, std::string& error) {
    for (const FontCopy& font : copies) {
        const auto source = FindFontSource(font, searchDirs);
        if (source.empty()) {
            // The message lists every directory that was tried, so it can be compared with where
            // the package really put the file.
            error = std::string("font ") + font.sourceFile + " for " + font.output +
                    " not found (looked in";
            for (const auto& dir : searchDirs) error += " " + dir.string();
            error += std::string(" ") + font.defaultDir + "); install the Debian package " +
                     font.package + " (apt-get install " + font.package + ")";
            return false;
        }
        std::vector<uint8_t> bytes, renamed;
        if (!ReadWholeFile(source, bytes)) {
            error = "cannot read " + source.string();
            return false;
        }
        if (!RenameFontFamily(bytes, font.family, font.languages, renamed, error)) {
            // RenameFontFamily left its reason in error, and the right-hand side reads it before
            // the assignment, so the source path is prefixed to that reason.
            error = source.string() + ": " + error;
            return false;
        }
        if (!WriteFileIfChanged(root / font.output, renamed, error)) return false;
    }
    return true;
}

}  // namespace dataset
