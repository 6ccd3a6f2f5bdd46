// The kit's log, "Log.txt" in the current folder. Each process starts it afresh; every write
// opens, appends and closes, so the file is complete even when the game dies.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/backend.h"
#include "platform/kit.h"

namespace {

// Appends narrow text unchanged, and UTF-16 text converted to UTF-8, through one locked append.
// The lock keeps writes from several threads whole and in order. The started flag makes the first
// successful open truncate and every later one append. With logging off in the config, each write
// returns success without touching the file.
std::mutex g_LogLock;
bool g_LogStarted = false;

int AppendToLog(const char* bytes, size_t length) {
    if (!kit::Config().logEnabled) return 0;
    std::lock_guard<std::mutex> lock(g_LogLock);
    // A failed first open leaves the flag false, so the next write still truncates.
    FILE* file = fopen("Log.txt", g_LogStarted ? "ab" : "wb");
    if (!file) return -1;
    g_LogStarted = true;
    const bool ok = fwrite(bytes, 1, length, file) == length;
    return (fclose(file) == 0 && ok) ? 0 : -1;
}

// Encodes one code point in one to four bytes: 0xE9 gives C3 A9.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

int WriteLog(const char* text) {
    if (!text) return -1;
    return AppendToLog(text, strlen(text));
}

int WriteLogWide(const char16_t* text) {
    if (!text) return -1;
    std::string utf8;
    for (size_t i = 0; text[i]; ++i) {
        uint32_t code = text[i];
        // A high surrogate followed by a low one joins into a single code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (code >= 0xD800 && code < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;  // a lone surrogate
        }
        AppendUtf8(utf8, code);
    }
    return AppendToLog(utf8.data(), utf8.size());
}
