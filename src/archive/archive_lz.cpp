#include "archive/archive_lz.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "archive/archive_format.h"

// A match token: escape, code c, [length high byte], [distance field].
//   c' = c - 1 when c is above the escape, else c (so c never equals the escape; c' 255 cannot
//   occur). Length = (c' >> 3 | high << 5) + 4, the high byte present when bit 2 of c' is set.
//   c' & 3 = 0, 1, 2: a 1-, 2- or 3-byte distance field, distance = field + 1;
//   c' & 3 = 3: no field, the distance of the last match.

int64_t ReadLzUnpackedSize(const uint8_t* block, size_t blockLength) {
    if (blockLength < kLzHeadSize) return -1;
    return static_cast<int64_t>(ReadLittleEndian(block, 4));
}

int64_t UnpackLz(const uint8_t* block, size_t blockLength, uint8_t* destination,
                 size_t destinationLength) {
    if (blockLength < kLzHeadSize) return -1;
    const uint64_t unpacked = ReadLittleEndian(block, 4);
    const uint64_t blockSize = ReadLittleEndian(block + 4, 4);
    if (blockSize < kLzHeadSize || blockSize > blockLength) return -1;
    if (unpacked != destinationLength) return -1;
    const uint8_t escape = block[8];
    const uint8_t* in = block + kLzHeadSize;
    const uint8_t* const end = block + blockSize;
    uint8_t* out = destination;
    uint8_t* const outEnd = destination + destinationLength;
    size_t lastDistance = 1;
    while (in < end) {
        // Literal runs up to the next escape in one copy.
        const auto* found = static_cast<const uint8_t*>(memchr(in, escape, end - in));
        const uint8_t* runEnd = found ? found : end;
        const size_t run = runEnd - in;
        if (run > static_cast<size_t>(outEnd - out)) return -1;
        if (run) memcpy(out, in, run);
        out += run;
        in = runEnd;
        if (!found) break;
        if (++in >= end) return -1;
        const uint8_t code = *in++;
        if (code == escape) {
            if (out == outEnd) return -1;
            *out++ = escape;
            continue;
        }
        const unsigned c = code > escape ? code - 1u : code;
        size_t length = c >> 3;
        if (c & 4) {
            if (in >= end) return -1;
            length |= static_cast<size_t>(*in++) << 5;
        }
        length += kLzMinMatch;
        size_t distance = lastDistance;
        const int fieldBytes = (c & 3) == 3 ? 0 : static_cast<int>(c & 3) + 1;
        if (fieldBytes) {
            if (end - in < fieldBytes) return -1;
            distance = static_cast<size_t>(ReadLittleEndian(in, fieldBytes)) + 1;
            in += fieldBytes;
        }
        if (distance > static_cast<size_t>(out - destination)) return -1;
        if (length > static_cast<size_t>(outEnd - out)) return -1;
        const uint8_t* from = out - distance;
        if (distance >= length) {
            memcpy(out, from, length);
            out += length;
        } else {
            // Overlapping: the match repeats its last distance bytes.
            for (size_t i = 0; i < length; ++i) out[i] = from[i];
            out += length;
        }
        lastDistance = distance;
    }
    if (out != outEnd) return -1;
    return static_cast<int64_t>(unpacked);
}

// ---- packing: greedy hash-chain matcher with one step of lazy evaluation ----

namespace {

constexpr int kMaxChain = 48;
// A match this long is taken without looking one byte further.
constexpr size_t kLazyLimit = 64;
constexpr uint32_t kNoPosition = 0xFFFFFFFFu;

// About one bucket per input byte, so that chains in data that does not repeat (pictures that
// are compressed already) stay short instead of walking cold memory.
int HashBitsFor(size_t size) {
    int bits = 12;
    while (bits < 22 && (size_t{1} << bits) < size) ++bits;
    return bits;
}

size_t MatchLength(const uint8_t* a, const uint8_t* b, size_t limit) {
    size_t n = 0;
    while (n + 8 <= limit) {
        uint64_t x, y;
        memcpy(&x, a + n, 8);
        memcpy(&y, b + n, 8);
        if (x != y) return n + (__builtin_ctzll(x ^ y) >> 3);
        n += 8;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

int DistanceBytes(size_t distance) {
    const size_t field = distance - 1;
    return field <= 0xFF ? 1 : field <= 0xFFFF ? 2 : 3;
}

// Bytes a match token takes.
int MatchCost(size_t length, size_t distance, size_t lastDistance) {
    const int lengthBytes = length - kLzMinMatch >= 32 ? 1 : 0;
    return 2 + lengthBytes + (distance == lastDistance ? 0 : DistanceBytes(distance));
}

struct Match {
    size_t length = 0;
    size_t distance = 0;
    int gain = 0;  // bytes saved against literals
};

class cLzPacker {
public:
    cLzPacker(const uint8_t* data, size_t size)
        : m_Data(data),
          m_Size(size),
          m_HashBits(HashBitsFor(size)),
          m_Head(size_t{1} << m_HashBits, kNoPosition),
          m_Chain(size, kNoPosition) {}

    std::vector<uint8_t> Pack() {
        ChooseEscape();
        m_Out.reserve(m_Size / 2 + 64);
        m_Out.resize(kLzHeadSize);
        size_t pos = 0;
        size_t inserted = 0;
        while (pos < m_Size) {
            InsertUpTo(pos, inserted);
            Match here = FindMatch(pos);
            if (here.gain > 0 && here.length < kLazyLimit && pos + 1 < m_Size) {
                InsertUpTo(pos + 1, inserted);
                const Match next = FindMatch(pos + 1);
                // A literal first pays when the next match saves more than the literal costs.
                if (next.gain - (LiteralCost(m_Data[pos]) - 1) > here.gain) {
                    EmitLiteral(m_Data[pos]);
                    ++pos;
                    here = next;
                }
            }
            if (here.gain > 0) {
                EmitMatch(here.length, here.distance);
                pos += here.length;
                m_Misses = 0;
            } else {
                // Bytes that do not repeat (pictures compressed already) are stepped over ever
                // faster, unsearched and unindexed, until a match turns up again.
                const size_t step = std::min<size_t>(1 + (m_Misses++ >> 7), m_Size - pos);
                for (size_t i = 0; i < step; ++i) EmitLiteral(m_Data[pos + i]);
                pos += step;
                inserted = std::max(inserted, pos);
            }
        }
        WriteLittleEndian(m_Out.data(), m_Size, 4);
        WriteLittleEndian(m_Out.data() + 4, m_Out.size(), 4);
        m_Out[8] = m_Escape;
        return std::move(m_Out);
    }

private:
    void ChooseEscape() {
        std::array<size_t, 256> counts{};
        for (size_t i = 0; i < m_Size; ++i) ++counts[m_Data[i]];
        m_Escape =
            static_cast<uint8_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
    }

    int LiteralCost(uint8_t b) const { return b == m_Escape ? 2 : 1; }

    uint32_t HashAt(const uint8_t* p) const {
        uint32_t v;
        memcpy(&v, p, 4);
        return (v * 2654435761u) >> (32 - m_HashBits);
    }

    void InsertUpTo(size_t pos, size_t& inserted) {
        for (; inserted <= pos && inserted + kLzMinMatch <= m_Size; ++inserted) {
            const uint32_t h = HashAt(m_Data + inserted);
            m_Chain[inserted] = m_Head[h];
            m_Head[h] = static_cast<uint32_t>(inserted);
        }
    }

    void Consider(size_t pos, size_t distance, Match* best) const {
        const size_t limit = std::min(kLzMaxMatch, m_Size - pos);
        size_t length = MatchLength(m_Data + pos, m_Data + pos - distance, limit);
        if (length < kLzMinMatch) return;
        // c' would be 255 (a long repeat match whose low length bits are all ones): not a code.
        if (distance == m_LastDistance && length - kLzMinMatch >= 32 &&
            ((length - kLzMinMatch) & 31) == 31) {
            --length;
        }
        const int gain = static_cast<int>(length) - MatchCost(length, distance, m_LastDistance);
        if (gain > best->gain) *best = {length, distance, gain};
    }

    Match FindMatch(size_t pos) const {
        Match best;
        if (pos + kLzMinMatch > m_Size) return best;
        const size_t limit = std::min(kLzMaxMatch, m_Size - pos);
        if (m_LastDistance <= pos) Consider(pos, m_LastDistance, &best);
        uint32_t candidate = m_Chain[pos];
        for (int steps = 0; candidate != kNoPosition && steps < kMaxChain; ++steps) {
            if (best.length + 1 >= limit) break;
            const size_t distance = pos - candidate;
            if (distance > kLzMaxDistance) break;
            // Only a candidate that also matches one byte further can be longer.
            if (m_Data[candidate + best.length] == m_Data[pos + best.length]) {
                Consider(pos, distance, &best);
            }
            candidate = m_Chain[candidate];
        }
        return best;
    }

    void EmitLiteral(uint8_t b) {
        m_Out.push_back(b);
        if (b == m_Escape) m_Out.push_back(b);
    }

    void EmitMatch(size_t length, size_t distance) {
        const size_t field = length - kLzMinMatch;
        unsigned c = static_cast<unsigned>((field & 31) << 3);
        if (field >= 32) c |= 4;
        int fieldBytes = 0;
        if (distance == m_LastDistance) {
            c |= 3;
        } else {
            fieldBytes = DistanceBytes(distance);
            c |= static_cast<unsigned>(fieldBytes - 1);
        }
        m_Out.push_back(m_Escape);
        m_Out.push_back(static_cast<uint8_t>(c < m_Escape ? c : c + 1));
        if (field >= 32) m_Out.push_back(static_cast<uint8_t>(field >> 5));
        for (int i = 0; i < fieldBytes; ++i) {
            m_Out.push_back(static_cast<uint8_t>((distance - 1) >> (8 * i)));
        }
        m_LastDistance = distance;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    int m_HashBits;
    std::vector<uint32_t> m_Head;
    std::vector<uint32_t> m_Chain;
    std::vector<uint8_t> m_Out;
    uint8_t m_Escape = 0;
    size_t m_LastDistance = 1;
    size_t m_Misses = 0;  // searches in a row that found nothing
};

}  // namespace

std::vector<uint8_t> PackLz(const uint8_t* data, size_t size) {
    if (size >= 0xFFFFFFFFu) return {};
    cLzPacker packer(data, size);
    std::vector<uint8_t> block = packer.Pack();
    if (block.size() > 0xFFFFFFFFu) return {};
    return block;
}
