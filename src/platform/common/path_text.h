// Paths and names as the game writes them: Windows paths ("\" or "/" between folders) whose
// letters match in any ASCII case. Shared by the file layer and the data archives; header-only,
// so the archive format library (which the packer links without the kit) can use it too.
//
// Case folding touches a..z and A..Z only: code page 932 trail bytes and UTF-8 stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// ---- ASCII case ----

constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string LowerAsciiText(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

inline std::string UpperAsciiText(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperAscii(c);
    return out;
}

inline bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (UpperAscii(text[i]) != UpperAscii(prefix[i])) return false;
    return true;
}

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithIgnoringAsciiCase(a, b);
}

// ---- wildcards ----

// What "?" (and each step of "*") takes of the name: one byte (names on disk), or one UTF-8
// character (names in an archive).
enum class WildcardStep { Byte, Utf8Character };

// The end of the character that starts at i.
inline size_t NextWildcardStep(std::string_view name, size_t i, WildcardStep step) {
    size_t j = i + 1;
    if (step == WildcardStep::Utf8Character)
        while (j < name.size() && (static_cast<unsigned char>(name[j]) & 0xC0) == 0x80) ++j;
    return j;
}

// A whole-name match with Windows wildcards: "*" any run, "?" one character, letters in any
// ASCII case; "*.*" matches every name, a name without a dot too. A mismatch goes back to the
// last "*" and lets it take one more character.
inline bool MatchWildcard(std::string_view name, std::string_view pattern, WildcardStep step) {
    if (pattern == "*.*") return true;
    size_t n = 0, p = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n = NextWildcardStep(name, n, step);
        } else if (p < pattern.size() && UpperAscii(pattern[p]) == UpperAscii(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP;
            n = starN = NextWildcardStep(name, starN, step);
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// ---- paths ----

constexpr bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

inline std::string ToForwardSlashes(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// The components between separators, empty ones kept: "/a//b/" gives "", "a", "", "b", "".
inline std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsPathSeparator(path[i])) {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The position of the last separator, npos when there is none.
inline size_t FindLastPathSeparator(std::string_view path) {
    return path.find_last_of("\\/");
}

}  // namespace kit
