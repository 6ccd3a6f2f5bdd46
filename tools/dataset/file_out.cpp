/*
 * Reads whole files into bytes and writes bytes to a file only when they differ from what it
 * holds. WriteFileIfChanged compares against ReadWholeFile's result, makes the parent folders,
 * then hands off to WriteWholeFile; the string overload copies its text into bytes and goes the
 * same way.
 */
#include "file_out.h"

#include <fstream>
#include <system_error>

#include "platform/common/whole_file.h"

namespace dataset {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The size comes from seeking to the end, and a negative tellg means it could not be told. An
    // empty file succeeds with out empty, and a failed read clears out.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        return false;
    }
    return true;
}

bool WriteFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                        std::string& error) {
    std::vector<uint8_t> existing;
    // A missing or unreadable file only fails this read and falls through to the write.
    if (ReadWholeFile(path, existing) && existing == bytes) return true;

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    return WriteWholeFile(path.string(),
                          {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error);
}

bool WriteFileIfChanged(const std::filesystem::path& path, const std::string& text,
                        std::string& error) {
    return WriteFileIfChanged(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

}  // namespace dataset
