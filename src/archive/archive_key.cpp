/*
 * Builds the 12-byte scrambling key and applies it. DeriveArchiveKey repeats the key text, or the
 * filler byte, out to 12 bytes and passes each through its position's transform; the fallback key
 * is 12 copies of one byte with no transform. DescrambleBytes XORs a buffer with the key, starting
 * at the key byte the given key position selects, so one call both scrambles and descrambles.
 */
#include "archive/archive_key.h"

#include <cstring>

namespace {

constexpr uint8_t RotateLeft(uint8_t value, int bits) {
    return static_cast<uint8_t>((value << bits) | (value >> (8 - bits)));
}
constexpr uint8_t RotateRight(uint8_t value, int bits) {
    return RotateLeft(value, 8 - bits);
}

// One transform per key byte; the format depends on them, so never change them.
uint8_t TransformKeyByte(int index, uint8_t b) {
    // DeriveArchiveKey passes indexes 0 to 11, so index 11 takes the default branch and each key
    // position gets its own transform.
    switch (index) {
        case 0:
            return static_cast<uint8_t>(RotateLeft(b, 1) ^ 0x4B);
        case 1:
            return static_cast<uint8_t>(~b);
        case 2:
            return static_cast<uint8_t>(b ^ 0xA7);
        case 3:
            return RotateRight(b, 3);
        case 4:
            return static_cast<uint8_t>(~RotateLeft(b, 2));
        case 5:
            return static_cast<uint8_t>(b ^ 0x3C);
        case 6:
            return static_cast<uint8_t>(RotateLeft(b, 5) ^ 0x91);
        case 7:
            return static_cast<uint8_t>(~(b ^ 0x6E));
        case 8:
            return RotateRight(b, 2);
        case 9:
            return static_cast<uint8_t>(b ^ 0xD2);
        case 10:
            return static_cast<uint8_t>(~RotateRight(b, 1));
        default:
            return static_cast<uint8_t>(RotateLeft(b, 4) ^ 0x17);
    }
}

}  // namespace

void DeriveArchiveKey(const char* keyText, ArchiveKey* out) {
    const size_t length = keyText ? strlen(keyText) : 0;
    for (int i = 0; i < kArchiveKeyLength; ++i) {
        // Example: the text "ab" gives the sources a, b, a, b and so on across the 12 positions; a
        // text longer than 12 bytes contributes only its first 12; a null or empty text uses the
        // filler at every position, still transformed.
        const uint8_t source =
            length ? static_cast<uint8_t>(keyText[i % length]) : kArchiveKeyFiller;
        (*out)[i] = TransformKeyByte(i, source);
    }
}

ArchiveKey MakeFallbackArchiveKey() {
    ArchiveKey key;
    key.fill(kArchiveFallbackKeyByte);
    return key;
}

void DescrambleBytes(void* bytes, uint64_t length, uint64_t keyPosition, const ArchiveKey& key) {
    auto* p = static_cast<uint8_t*>(bytes);
    // Example: key position 30 starts at key byte 6.
    size_t k = static_cast<size_t>(keyPosition % kArchiveKeyLength);
    // Whole 24-byte groups (two key turns, three words) first, the tail byte by byte.
    if (length >= 24) {
        // A group of 24 bytes is two full key turns, so one pattern fits every group and k is
        // unchanged after the loop, letting the tail go on from key[k]. Example: 50 bytes from key
        // position 30 are two groups, then bytes 48 and 49 take key[6] and key[7].
        uint8_t pattern[24];
        for (int i = 0; i < 24; ++i) pattern[i] = key[(k + i) % kArchiveKeyLength];
        uint64_t words[3];
        // memcpy moves the pattern and the data through 64-bit words, so the byte pointer needs no
        // alignment.
        memcpy(words, pattern, sizeof(words));
        while (length >= 24) {
            uint64_t data[3];
            memcpy(data, p, sizeof(data));
            data[0] ^= words[0];
            data[1] ^= words[1];
            data[2] ^= words[2];
            memcpy(p, data, sizeof(data));
            p += 24;
            length -= 24;
        }
    }
    for (; length; --length) {
        *p++ ^= key[k];
        // Wraps from 11 back to 0 without a modulo per byte.
        k = k + 1 == kArchiveKeyLength ? 0 : k + 1;
    }
}
