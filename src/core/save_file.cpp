#include "core/save_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/common/whole_file.h"
#include "platform/kit.h"

std::string ResolveSaveFilePath(const char* path) {
    std::string slashed = path ? path : "";
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::vector<char> resolved(slashed.size() + 1024);
    if (ResolveLoosePath(slashed.c_str(), resolved.data(), resolved.size())) return resolved.data();
    // A file not written yet: find its folder and keep the name as the game spells it.
    const size_t slash = slashed.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return slashed;
    const std::string folder = slashed.substr(0, slash);
    if (ResolveLoosePath(folder.c_str(), resolved.data(), resolved.size()))
        return std::string(resolved.data()) + slashed.substr(slash);
    return slashed;
}

bool ReadSaveFile(const char* path, size_t maxBytes, std::vector<uint8_t>* out) {
    out->clear();
    FILE* file = std::fopen(ResolveSaveFilePath(path).c_str(), "rb");
    if (!file) return false;
    // In steps, so that a small file costs no more than its size however large the limit (a
    // replay may be read against 64 MB).
    uint8_t step[16384];
    while (out->size() <= maxBytes) {
        const size_t wanted = std::min(sizeof(step), maxBytes + 1 - out->size());
        const size_t got = std::fread(step, 1, wanted, file);
        out->insert(out->end(), step, step + got);
        if (got < wanted) break;
    }
    std::fclose(file);
    return true;
}

bool WriteSaveFile(const char* path, const void* data, size_t size) {
    const std::string target = ResolveSaveFilePath(path);
    std::string error;
    if (WriteWholeFile(target, {static_cast<const char*>(data), size}, &error)) return true;
    // Nothing on the screen: the log says which file was kept and why.
    WriteLog((error + "\n").c_str());
    return false;
}
