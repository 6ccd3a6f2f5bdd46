// Code page 932 conversion through iconv. A character that cannot be converted is replaced on
// its own (one "?" or one U+FFFD) and the rest of the text goes on.
#include "platform/common/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace kit {
namespace {

// One descriptor per direction and thread: opening iconv is far dearer than a short text.
class cIconv {
public:
    cIconv(const char* to, const char* from) : m_Handle(iconv_open(to, from)) {}
    ~cIconv() {
        if (IsOpen()) iconv_close(m_Handle);
    }
    cIconv(const cIconv&) = delete;
    cIconv& operator=(const cIconv&) = delete;

    bool IsOpen() const { return m_Handle != reinterpret_cast<iconv_t>(-1); }

    // Converts text; calls skip(in, left, out) at every byte sequence that does not convert,
    // which appends the replacement and returns how many input bytes to pass over.
    template <typename Skip>
    std::string Convert(std::string_view text, Skip skip) {
        std::string out;
        out.reserve(text.size() * 2 + 16);
        iconv(m_Handle, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());
        size_t inLeft = text.size();
        char chunk[1024];
        while (inLeft > 0) {
            char* dst = chunk;
            size_t dstLeft = sizeof(chunk);
            const size_t result = iconv(m_Handle, &in, &inLeft, &dst, &dstLeft);
            out.append(chunk, dst - chunk);
            if (result != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ, or EINVAL for a sequence cut off by the end of the text.
            const size_t pass = skip(in, inLeft, out);
            in += pass;
            inLeft -= pass;
        }
        return out;
    }

private:
    iconv_t m_Handle;
};

// Bytes that one "?" stands for when the text at text does not convert: a whole character
// without a code page 932 form, or the longest broken start of one (at least one byte).
size_t Utf8SequenceLength(const unsigned char* text, size_t left) {
    const unsigned char lead = text[0];
    const size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    size_t i = 1;
    while (i < length && i < left && (text[i] & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local cIconv converter("CP932", "UTF-8");
    auto skip = [](const char* in, size_t left, std::string& out) {
        out += '?';
        return Utf8SequenceLength(reinterpret_cast<const unsigned char*>(in), left);
    };
    if (!converter.IsOpen()) {
        // No converter on this system: ASCII passes, the rest is unrepresentable.
        std::string out;
        for (size_t i = 0; i < utf8.size();) {
            const unsigned char c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++i;
            } else {
                i += skip(utf8.data() + i, utf8.size() - i, out);
            }
        }
        return out;
    }
    return converter.Convert(utf8, skip);
}

std::string Cp932ToUtf8(std::string_view cp932) {
    thread_local cIconv converter("UTF-8", "CP932");
    auto skip = [](const char*, size_t, std::string& out) {
        out += "\xEF\xBF\xBD";
        return size_t{1};
    };
    if (!converter.IsOpen()) {
        std::string out;
        for (char c : cp932) {
            if (static_cast<unsigned char>(c) < 0x80)
                out += c;
            else
                skip(nullptr, 0, out);
        }
        return out;
    }
    return converter.Convert(cp932, skip);
}

}  // namespace kit
