// Sound decoding for the kit's mixer: WAV (8- or 16-bit PCM, mono or stereo) and Ogg Vorbis,
// read from memory or from a kit file stream. Every decoder hands out signed 16-bit frames with
// the sound's own channel count and rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

struct SoundFormat {
    int channels = 0;    // 1 or 2
    int rate = 0;        // sample frames per second
    int64_t frames = 0;  // length in sample frames
};

// Bytes a decoder reads from; seekable.
class cSoundByteSource {
public:
    virtual ~cSoundByteSource() = default;
    // Bytes read (0 at the end), -1 on a read error.
    virtual int64_t Read(void* buffer, int64_t bytes) = 0;
    // origin 0 start, 1 current, 2 end; false when the place is outside the data.
    virtual bool Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() const = 0;
    virtual int64_t Size() const = 0;
};

// Shares the bytes, so every voice of a sound kept compressed in memory reads the same copy.
std::unique_ptr<cSoundByteSource> OpenMemorySoundSource(
    std::shared_ptr<const std::vector<uint8_t>> bytes);
// A kit read stream of its own (through the installed file-access table); nullptr when the file
// cannot be opened.
std::unique_ptr<cSoundByteSource> OpenFileSoundSource(const std::string& path);

// One reading position over one sound.
class cSoundDecoder {
public:
    virtual ~cSoundDecoder() = default;
    const SoundFormat& Format() const { return m_Format; }
    // Moves to a sample frame (0..frames); false when it cannot.
    virtual bool Seek(int64_t frame) = 0;
    // Up to frames sample frames into out (frames x channels values). The frames read, 0 at the
    // end, -1 when the data turns out to be damaged.
    virtual int Read(int16_t* out, int frames) = 0;
    // Holds the length the headers claim against the data: afterwards Format().frames is no more
    // than the data can give. Reads through the data once without decoding it (nothing to do for
    // a WAV, whose data chunk was already held against the file's size); the reading place is
    // kept. False when the data is damaged.
    virtual bool MeasureFrames() { return true; }

protected:
    SoundFormat m_Format;
};

// Recognises the data by its first bytes ("RIFF....WAVE" or "OggS"); nullptr when it is neither
// or its headers are damaged. The decoder owns the source.
std::unique_ptr<cSoundDecoder> OpenSoundDecoder(std::unique_ptr<cSoundByteSource> source);

}  // namespace kit
