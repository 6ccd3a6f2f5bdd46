// WAV and Ogg Vorbis decoding for the mixer. Both read through a byte source, so a sound can be
// decoded from a copy in memory or streamed from its file (loose or inside an archive).
#include "platform/common/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/kit.h"

namespace kit {
namespace {

// ---- byte sources ----

class cMemorySource final : public cSoundByteSource {
public:
    // Holds a shared reference to the bytes, so any number of sources can read one vector; each
    // source keeps its own position.
    explicit cMemorySource(std::shared_ptr<const std::vector<uint8_t>> bytes)
        : m_Bytes(std::move(bytes)) {}

    // Copies at most the bytes left from the current position; it returns 0 at or past the end,
    // never -1. For example, with size 100 and position 90, a request for 32 copies 10.
    int64_t Read(void* buffer, int64_t bytes) override {
        const int64_t size = Size();
        const int64_t count = std::min(bytes, size - m_Position);
        if (count <= 0) return 0;
        std::memcpy(buffer, m_Bytes->data() + m_Position, static_cast<size_t>(count));
        m_Position += count;
        return count;
    }
    bool Seek(int64_t offset, int origin) override {
        // Origin 0 counts from the start, 1 from the current position and 2 from the end. The
        // target may equal Size(), which is the end, but not go past it. An out-of-range origin
        // gets a base here but is rejected on the next line.
        const int64_t base = origin == 0 ? 0 : origin == 1 ? m_Position : Size();
        const int64_t target = base + offset;
        if (origin < 0 || origin > 2 || target < 0 || target > Size()) return false;
        m_Position = target;
        return true;
    }
    int64_t Tell() const override { return m_Position; }
    int64_t Size() const override { return static_cast<int64_t>(m_Bytes->size()); }

private:
    std::shared_ptr<const std::vector<uint8_t>> m_Bytes;
    int64_t m_Position = 0;
};

// Owns a kit read handle and closes it when destroyed. The size is taken once, when the source is
// opened, and every read is clamped to it.
class cFileSource final : public cSoundByteSource {
public:
    cFileSource(int handle, int64_t size) : m_Handle(handle), m_Size(size) {}
    ~cFileSource() override { CloseReadFile(m_Handle); }

    int64_t Read(void* buffer, int64_t bytes) override {
        // Clamped to the size measured at open, so a read never asks the file for more. The
        // position moves on by what ReadFileBytes actually gave, which can be less than asked.
        const int64_t count = std::min(bytes, m_Size - m_Position);
        if (count <= 0) return 0;
        const int64_t got = ReadFileBytes(buffer, count, m_Handle);
        // A negative result from the file is passed on as a read error, and the position stays
        // unchanged.
        if (got < 0) return -1;
        m_Position += got;
        return got;
    }
    bool Seek(int64_t offset, int origin) override {
        const int64_t base = origin == 0 ? 0 : origin == 1 ? m_Position : m_Size;
        const int64_t target = base + offset;
        if (origin < 0 || origin > 2 || target < 0 || target > m_Size) return false;
        // A seek to the current place skips the call to SeekReadFile.
        if (target == m_Position) return true;
        // Always seeks from the start (origin 0) to the absolute target worked out above. The
        // tracked position changes only when the seek succeeds.
        if (SeekReadFile(m_Handle, target, 0) != 0) return false;
        m_Position = target;
        return true;
    }
    int64_t Tell() const override { return m_Position; }
    int64_t Size() const override { return m_Size; }

private:
    int m_Handle;
    int64_t m_Size;
    int64_t m_Position = 0;
};

// ---- WAV ----

uint16_t ReadLe16(const uint8_t* p) {
    // WAV fields are little-endian, so they are assembled byte by byte whatever the host's byte
    // order.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t ReadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveExtensible = 0xFFFE;
// Highest sample rate either decoder accepts; headers claiming more are treated as damaged.
constexpr int kMaxRate = 384000;

// Reads raw PCM straight from the data chunk, turning frame numbers into byte offsets with the
// block align.
class cWavDecoder final : public cSoundDecoder {
public:
    explicit cWavDecoder(std::unique_ptr<cSoundByteSource> source) : m_Source(std::move(source)) {}

    // Walks the chunks; false when the file is not a whole, plain PCM WAV.
    bool Open() {
        uint8_t head[12];
        // The RIFF/WAVE check is repeated here, so Open does not depend on what the caller already
        // checked.
        if (!m_Source->Seek(0, 0) || m_Source->Read(head, 12) != 12) return false;
        if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
            return false;
        const int64_t fileSize = m_Source->Size();
        bool haveFormat = false, haveData = false;
        int64_t dataSize = 0;
        int64_t chunk = 12;
        // Stops as soon as both "fmt " and "data" have been seen, or when fewer than 8 bytes are
        // left for a chunk header. Chunks with any other tag are stepped over by their size.
        while (!(haveFormat && haveData) && chunk + 8 <= fileSize) {
            uint8_t header[8];
            if (!m_Source->Seek(chunk, 0) || m_Source->Read(header, 8) != 8) return false;
            // Read as an unsigned 32-bit value but held in 64 bits, so body + size cannot
            // overflow.
            const int64_t size = ReadLe32(header + 4);
            const int64_t body = chunk + 8;
            if (std::memcmp(header, "fmt ", 4) == 0) {
                // The fmt chunk must hold at least the 16 bytes of basic fields and lie wholly
                // inside the file.
                if (size < 16 || body + size > fileSize) return false;
                uint8_t fmt[40] = {};
                // At most 40 bytes are read. A longer chunk's tail is ignored, and a shorter one
                // leaves the rest of fmt zeroed.
                const int64_t want = std::min<int64_t>(size, sizeof fmt);
                if (m_Source->Read(fmt, want) != want) return false;
                if (!ReadFormat(fmt, size)) return false;
                haveFormat = true;
            } else if (std::memcmp(header, "data", 4) == 0) {
                if (body + size > fileSize) return false;  // cut short: damaged
                m_DataOffset = body;
                dataSize = size;
                haveData = true;
            }
            // For example, a chunk at 36 with size 25 puts the next chunk at 36 + 8 + 25 + 1 = 70.
            chunk = body + size + (size & 1);  // chunks are padded to even sizes
        }
        if (!haveFormat || !haveData) return false;
        // A trailing partial frame is dropped: 1001 data bytes at 16-bit stereo (block align 4)
        // give 250 frames. ReadFormat guarantees a block align of at least 1.
        m_Format.frames = dataSize / m_BlockAlign;
        // Leaves the source at the start of the data, so the first Read gives frame 0.
        return Seek(0);
    }

    bool Seek(int64_t frame) override {
        // A frame equal to the length is allowed; it is the end, where Read returns 0.
        if (frame < 0 || frame > m_Format.frames) return false;
        if (!m_Source->Seek(m_DataOffset + frame * m_BlockAlign, 0)) return false;
        m_Frame = frame;
        return true;
    }

    int Read(int16_t* out, int frames) override {
        const int64_t left = m_Format.frames - m_Frame;
        // The request is clamped to 0..frames left, so a negative request reads nothing.
        const int count = static_cast<int>(std::min<int64_t>(std::max(frames, 0), left));
        if (count <= 0) return 0;
        const int64_t bytes = static_cast<int64_t>(count) * m_BlockAlign;
        // m_Bytes is a scratch buffer kept between reads.
        m_Bytes.resize(static_cast<size_t>(bytes));
        const int64_t got = m_Source->Read(m_Bytes.data(), bytes);
        // Open already checked that the data fits the file, so getting nothing here is reported as
        // damage.
        if (got <= 0) return -1;
        // Bytes of an incomplete trailing frame are not converted: 10 bytes at block align 4 give
        // 2 frames.
        const int whole = static_cast<int>(got / m_BlockAlign);
        const int values = whole * m_Format.channels;
        // 8-bit WAV samples are unsigned, with 128 as silence. Subtracting 128 and scaling by 256
        // maps 0 to -32768 and 255 to 32512.
        if (m_Bits == 8) {
            for (int i = 0; i < values; ++i)
                out[i] = static_cast<int16_t>((m_Bytes[static_cast<size_t>(i)] - 128) * 256);
        } else {
            // 16-bit samples are already signed; the cast back to int16_t restores the sign of the
            // assembled value.
            for (int i = 0; i < values; ++i)
                out[i] = static_cast<int16_t>(ReadLe16(&m_Bytes[static_cast<size_t>(i) * 2]));
        }
        m_Frame += whole;
        if (whole < count) {
            // The file ended inside the data it announced.
            m_Source->Seek(m_DataOffset + m_Frame * m_BlockAlign, 0);
            // A short read that gave some frames returns them; one that gave no whole frame
            // reports damage.
            return whole > 0 ? whole : -1;
        }
        return whole;
    }

private:
    // The fields sit at fixed offsets of the fmt chunk: tag at 0, channels at 2, rate at 4, block
    // align at 12 and bits at 14. An extensible header's sub-format starts at 24.
    bool ReadFormat(const uint8_t* fmt, int64_t size) {
        const uint16_t tag = ReadLe16(fmt);
        const int channels = ReadLe16(fmt + 2);
        const int64_t rate = ReadLe32(fmt + 4);
        const int blockAlign = ReadLe16(fmt + 12);
        const int bits = ReadLe16(fmt + 14);
        if (tag == kWaveExtensible) {
            // Plain PCM in the extended header: the sub-format starts with the PCM tag.
            if (size < 40 || ReadLe16(fmt + 24) != kWavePcm) return false;
        } else if (tag != kWavePcm) {
            return false;
        }
        if (channels < 1 || channels > 2 || (bits != 8 && bits != 16)) return false;
        // The block align must match the format exactly; for example, 16-bit stereo must declare
        // 4.
        if (rate < 1 || rate > kMaxRate || blockAlign != channels * bits / 8) return false;
        m_Format.channels = channels;
        m_Format.rate = static_cast<int>(rate);
        m_BlockAlign = blockAlign;
        m_Bits = bits;
        return true;
    }

    std::unique_ptr<cSoundByteSource> m_Source;
    int64_t m_DataOffset = 0;
    int m_BlockAlign = 1;
    int m_Bits = 16;
    int64_t m_Frame = 0;
    std::vector<uint8_t> m_Bytes;
};

// ---- Ogg Vorbis ----

size_t OggRead(void* buffer, size_t size, size_t count, void* source) {
    // Follows fread's convention: the result counts whole items of size bytes, and 0 means end or
    // error.
    if (size == 0 || count == 0) return 0;
    const int64_t got =
        static_cast<cSoundByteSource*>(source)->Read(buffer, static_cast<int64_t>(size * count));
    if (got < 0) {
        errno = EIO;  // tells the decoder this was a read error, not the end
        return 0;
    }
    // A partial item at the end is not counted.
    return static_cast<size_t>(got) / size;
}

// The origin goes through unchanged to the byte source, and the result follows fseek's convention:
// 0 on success, -1 on failure.
int OggSeek(void* source, ogg_int64_t offset, int origin) {
    return static_cast<cSoundByteSource*>(source)->Seek(offset, origin) ? 0 : -1;
}

long OggTell(void* source) {
    return static_cast<long>(static_cast<cSoundByteSource*>(source)->Tell());
}

// Holes (a page lost in the stream) are skipped; this many in a row count as damage.
constexpr int kMaxHolesInARow = 64;
// How many bytes are handed to the Ogg sync layer on each read during the measuring scan.
constexpr int64_t kScanBytes = 65536;

// Wraps vorbisfile over a byte source. Open must succeed before Seek or Read. MeasureFrames scans
// the raw pages separately and then puts the source back.
class cOggDecoder final : public cSoundDecoder {
public:
    explicit cOggDecoder(std::unique_ptr<cSoundByteSource> source) : m_Source(std::move(source)) {}
    ~cOggDecoder() override {
        // Only a file that ov_open_callbacks accepted is cleared here, since the library clears a
        // file it failed to open.
        if (m_Open) ov_clear(&m_File);
    }

    bool Open() {
        if (!m_Source->Seek(0, 0)) return false;
        // The close callback is null because the source belongs to this decoder's unique_ptr, not
        // to the library.
        const ov_callbacks callbacks = {OggRead, OggSeek, nullptr, OggTell};
        // On failure the library clears the file itself.
        if (ov_open_callbacks(m_Source.get(), &m_File, nullptr, 0, callbacks) < 0) return false;
        // Set right after opening, so the destructor clears the file even when one of the checks
        // below rejects it.
        m_Open = true;
        // Non-seekable streams are rejected because ov_pcm_total and ov_pcm_seek need seeking.
        if (!ov_seekable(&m_File)) return false;
        const vorbis_info* info = ov_info(&m_File, 0);
        if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1 ||
            info->rate > kMaxRate)
            return false;
        // A chained stream whose links differ cannot play through one voice.
        for (long link = 1; link < ov_streams(&m_File); ++link) {
            const vorbis_info* other = ov_info(&m_File, static_cast<int>(link));
            if (!other || other->channels != info->channels || other->rate != info->rate)
                return false;
        }
        // Link -1 asks for the length summed over every link.
        const ogg_int64_t total = ov_pcm_total(&m_File, -1);
        if (total < 0) return false;
        m_Format.channels = info->channels;
        m_Format.rate = static_cast<int>(info->rate);
        m_Format.frames = total;
        return true;
    }

    // A stream's length is the granule position of its last page, which a file can set to
    // anything; what its audio packets can give is counted from their block sizes, and the smaller
    // of the two is the length.
    bool MeasureFrames() override {
        // The scan moves the source underneath the open file, so the byte position is saved first.
        // It is put back even when counting fails.
        const int64_t resume = m_Source->Tell();
        const int64_t counted = CountPacketFrames();
        if (!m_Source->Seek(resume, 0) || counted < 0) return false;
        // The smaller length wins: if the granule claims 100000 frames and the packets give 88200,
        // the length is 88200.
        m_Format.frames = std::min(m_Format.frames, counted);
        return true;
    }

    bool Seek(int64_t frame) override {
        if (frame < 0 || frame > m_Format.frames) return false;
        // The seek is counted in PCM frames, so Read carries on exactly at frame.
        if (ov_pcm_seek(&m_File, frame) != 0) return false;
        m_Frame = frame;
        return true;
    }

    int Read(int16_t* out, int frames) override {
        const int64_t left = m_Format.frames - m_Frame;
        const int wanted = static_cast<int>(std::min<int64_t>(std::max(frames, 0), left));
        const int frameBytes = 2 * m_Format.channels;
        // Samples are asked for in the host's byte order, so they land directly as int16_t values.
        constexpr int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
        int got = 0;
        int holes = 0;
        while (got < wanted) {
            int link = 0;
            // Each call writes after the frames already gathered; the offset counts int16_t
            // values, frames times channels.
            char* at = reinterpret_cast<char*>(out + static_cast<size_t>(got) * m_Format.channels);
            // ov_read may return less than asked (for example, one packet's worth), which is why
            // the call sits in a loop. The arguments ask for 2-byte signed samples.
            const long bytes =
                ov_read(&m_File, at, (wanted - got) * frameBytes, bigEndian, 2, 1, &link);
            // OV_HOLE is negative, so the 64th hole in a row falls through to the error branch
            // below.
            if (bytes == OV_HOLE && ++holes < kMaxHolesInARow) continue;
            // An error after some frames returns those frames; only an error with nothing read
            // reports -1.
            if (bytes < 0) return got > 0 ? got : -1;
            // A stream that ends before the counted length stops the loop, and the frames read so
            // far are returned.
            if (bytes == 0) break;
            holes = 0;
            got += static_cast<int>(bytes / frameBytes);
        }
        m_Frame += got;
        return got;
    }

private:
    // Frames the audio packets of every link give as the decoder overlaps them: a quarter of each
    // block and of the one before it, nothing for a link's first. Pages that fail their checksum
    // are passed over, as the decoder passes over them. -1 on a read error.
    int64_t CountPacketFrames() {
        // Scans from byte 0 with its own sync and stream states, apart from m_File's decoding
        // state.
        if (!m_Source->Seek(0, 0)) return -1;
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        ogg_stream_state stream;
        ogg_stream_init(&stream, 0);
        const int links = static_cast<int>(ov_streams(&m_File));
        int link = -1;
        long lastBlock = 0;
        int64_t frames = 0;
        bool readError = false;
        for (;;) {
            ogg_page page;
            const int found = ogg_sync_pageout(&sync, &page);
            // A negative result means the sync layer skipped bytes, including pages that failed
            // their checksum, so the search for a page goes on.
            if (found < 0) continue;  // bytes skipped to the next page
            if (found == 0) {
                // A null buffer from the sync layer is handled like a failed read.
                char* buffer = ogg_sync_buffer(&sync, kScanBytes);
                const int64_t got = buffer ? m_Source->Read(buffer, kScanBytes) : -1;
                if (got <= 0) {
                    // Reading 0 bytes is the normal end of the scan; a negative result makes the
                    // count -1.
                    readError = got < 0;
                    break;
                }
                ogg_sync_wrote(&sync, static_cast<long>(got));
                continue;
            }
            const int serial = ogg_page_serialno(&page);
            if (ogg_page_bos(&page)) {
                // A new link: the next one the decoder knows by this serial number.
                for (int next = link + 1; next < links; ++next) {
                    if (ov_serialnumber(&m_File, next) == serial) {
                        link = next;
                        ogg_stream_reset_serialno(&stream, serial);
                        lastBlock = 0;
                        break;
                    }
                }
            }
            // Pages before the first matched beginning page, or with another serial number, are
            // ignored.
            if (link < 0 || serial != ov_serialnumber(&m_File, link)) continue;
            if (ogg_stream_pagein(&stream, &page) != 0) continue;
            vorbis_info* info = ov_info(&m_File, link);
            ogg_packet packet;
            int out;
            while ((out = ogg_stream_packetout(&stream, &packet)) != 0) {
                // A negative result marks a gap; the loop moves on to the next packet.
                if (out < 0) continue;  // a hole
                const long block = info ? vorbis_packet_blocksize(info, &packet) : -1;
                if (block <= 0) continue;  // a header or no audio
                // Each block after the first overlaps the one before it: blocks of 256 then 2048
                // add (256 + 2048) / 4 = 576 frames. A link's first audio packet only sets
                // lastBlock.
                if (lastBlock > 0) frames += (lastBlock + block) / 4;
                lastBlock = block;
            }
        }
        // Both states are cleared on the single exit path after the loop.
        ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
        return readError ? -1 : frames;
    }

    std::unique_ptr<cSoundByteSource> m_Source;
    OggVorbis_File m_File{};
    bool m_Open = false;
    int64_t m_Frame = 0;
};

}  // namespace

std::unique_ptr<cSoundByteSource> OpenMemorySoundSource(
    std::shared_ptr<const std::vector<uint8_t>> bytes) {
    // A null vector gives no source.
    if (!bytes) return nullptr;
    return std::make_unique<cMemorySource>(std::move(bytes));
}

std::unique_ptr<cSoundByteSource> OpenFileSoundSource(const std::string& path) {
    const int handle = OpenFileForRead(path.c_str(), 0);
    // A handle of 0 means the file could not be opened.
    if (handle == 0) return nullptr;
    const int64_t size = GetReadFileSize(handle);
    if (size < 0) {
        // The handle is closed here because no cFileSource exists yet to close it.
        CloseReadFile(handle);
        return nullptr;
    }
    return std::make_unique<cFileSource>(handle, size);
}

std::unique_ptr<cSoundDecoder> OpenSoundDecoder(std::unique_ptr<cSoundByteSource> source) {
    if (!source) return nullptr;
    uint8_t magic[12] = {};
    // The first 12 bytes choose the decoder; each decoder's Open seeks back to 0 itself.
    if (!source->Seek(0, 0) || source->Read(magic, 12) != 12) return nullptr;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
        auto wav = std::make_unique<cWavDecoder>(std::move(source));
        // When Open fails, the decoder is destroyed together with the source it owns.
        if (!wav->Open()) return nullptr;
        return wav;
    }
    if (std::memcmp(magic, "OggS", 4) == 0) {
        auto ogg = std::make_unique<cOggDecoder>(std::move(source));
        if (!ogg->Open()) return nullptr;
        return ogg;
    }
    // The data is neither WAV nor Ogg; the source is destroyed on return.
    return nullptr;
}

}  // namespace kit
