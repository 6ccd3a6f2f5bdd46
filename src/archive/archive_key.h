// The archive scrambler: every byte of an archive is XORed with a 12-byte key, chosen by the
// byte's key position modulo 12. The key comes from the game's key text through twelve fixed
// byte transforms; archives that do not open with it are tried once more with the fallback key.
#pragma once

#include <array>
#include <cstdint>

// The game's archive key text, set by the build (TOVRA_ARCHIVE_KEY); only its first 12 bytes
// reach the key.
#ifdef TOVRA_ARCHIVE_KEY
inline constexpr char kArchiveKeyText[] = TOVRA_ARCHIVE_KEY;
#endif

constexpr int kArchiveKeyLength = 12;
using ArchiveKey = std::array<uint8_t, kArchiveKeyLength>;

// Stands in for every byte of the key text when there is none.
constexpr uint8_t kArchiveKeyFiller = 0x3F;
// Every byte of the fallback key, used as it stands (no transforms).
constexpr uint8_t kArchiveFallbackKeyByte = 0xB5;

// keyText null or empty: the filler key.
void DeriveArchiveKey(const char* keyText, ArchiveKey* out);
ArchiveKey MakeFallbackArchiveKey();
// XOR with the key from keyPosition on; its own inverse, so it also scrambles.
void DescrambleBytes(void* bytes, uint64_t length, uint64_t keyPosition, const ArchiveKey& key);
