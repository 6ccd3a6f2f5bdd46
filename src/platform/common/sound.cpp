// The kit's sounds: a table of handles, each with a few voices over shared sound data, and one
// mixer that both backends drive. Data is decoded whole at load (mode 0), kept compressed in
// memory (mode 1) or streamed from its file (mode 2); in the last two each voice decodes on its
// own, a block at a time.
//
// Threads: on the real backend MixSound runs on the audio device's thread. Only the main thread
// adds, removes or reshapes handles; the mixer only moves playing voices on and stops those that
// end. Everything the mixer reads is changed under the audio lock, and a voice that is not
// playing is never touched by the mixer, so the main thread prepares a voice (opens its decoder,
// seeks, decodes the first block) without holding the lock and only then sets it playing.
#include "platform/common/sound.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/file_loading.h"
#include "platform/common/handles.h"
#include "platform/common/sound_decode.h"

namespace kit {
namespace {

constexpr int kMaxSoundIndex = 0xFFFFFE;
constexpr int kMaxVoices = 8;
constexpr int kChunkFrames = 4096;     // frames a streaming voice decodes at a time
constexpr int kMixBlockFrames = 4096;  // frames mixed in one pass over the voices
constexpr int64_t kMaxDecodedBytes = 1LL << 30;
constexpr int32_t kUnityGain = 65536;

struct SoundData {
    SoundFormat format;
    int mode = 0;
    std::vector<int16_t> pcm;                           // mode 0: the whole sound
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // mode 1: the file's bytes
    std::string path;                                   // mode 2: reopened for every voice
};

struct Voice {
    bool playing = false;
    bool loop = false;
    int64_t position = 0;   // sample frames of the sound
    uint32_t fraction = 0;  // part of a frame, for sounds whose rate is not the mixer's
    // Streaming voices only.
    std::unique_ptr<cSoundDecoder> decoder;
    std::vector<int16_t> chunk;
    int64_t chunkStart = 0;
    int chunkFrames = 0;
    int64_t decoderNext = -1;  // the frame the decoder reads next; -1 unknown
};

struct SoundEntry {
    bool live = false;
    std::shared_ptr<const SoundData> data;
    std::vector<Voice> voices;
    int current = 0;            // the voice positions are read from and resumed on
    int64_t pendingStart = -1;  // a position set while silent: where the next play starts
    int64_t loopStart = 0;
    int32_t gain = kUnityGain;
    int volume = 255;
    std::unique_ptr<cSoundDecoder> spare;  // an open decoder no voice uses yet
};

int DeleteSoundHandle(int32_t handle);

struct SoundTable {
    SoundTable() { RegisterHandleDeleter(HandleKind::Sound, DeleteSoundHandle); }

    std::deque<SoundEntry> entries;
    std::vector<int> live;  // indices of live entries, the mixer's list
    int reuseCursor = 0;
    int storageMode = 0;
    std::vector<int32_t> mix;
};

// Never destroyed: game-wide objects free their sounds in their destructors at exit, and the
// audio thread may still be mixing then.
SoundTable& Table() {
    static SoundTable* const table = new SoundTable;
    return *table;
}

class cAudioLock {
public:
    cAudioLock() { backend::LockAudio(); }
    ~cAudioLock() { backend::UnlockAudio(); }
    cAudioLock(const cAudioLock&) = delete;
    cAudioLock& operator=(const cAudioLock&) = delete;
};

SoundEntry* FindEntry(SoundHandle handle) {
    return FindLiveEntry(Table().entries, handle, HandleKind::Sound);
}

int32_t GainOf(int volume) {
    return static_cast<int32_t>(static_cast<int64_t>(volume) * volume * kUnityGain / (255 * 255));
}

// Handles are not reused until every index has been handed out once, so a stale handle of a
// freed copy cannot name a newer sound. Called with the audio lock held.
int AllocateIndex() {
    SoundTable& table = Table();
    return AllocateEntryIndex(table.entries, table.reuseCursor, kMaxSoundIndex);
}

SoundHandle AddEntry(std::shared_ptr<const SoundData> data, int bufferCount, int volume,
                     int64_t loopStart, std::unique_ptr<cSoundDecoder> spare) {
    const int voices = std::clamp(bufferCount, 1, kMaxVoices);
    cAudioLock lock;
    const int index = AllocateIndex();
    if (index < 0) return -1;
    SoundEntry& entry = Table().entries[static_cast<size_t>(index)];
    entry.live = true;
    entry.data = std::move(data);
    entry.voices.resize(static_cast<size_t>(voices));
    entry.volume = volume;
    entry.gain = GainOf(volume);
    entry.loopStart = loopStart;
    entry.spare = std::move(spare);
    Table().live.push_back(index);
    return MakeHandle(HandleKind::Sound, index);
}

std::unique_ptr<cSoundDecoder> OpenDecoderFor(const SoundData& data) {
    std::unique_ptr<cSoundDecoder> decoder;
    if (data.mode == 1) decoder = OpenSoundDecoder(OpenMemorySoundSource(data.bytes));
    if (data.mode == 2) decoder = OpenSoundDecoder(OpenFileSoundSource(data.path));
    // A file changed on disk since the load would no longer fit the sound.
    if (decoder && (decoder->Format().channels != data.format.channels ||
                    decoder->Format().rate != data.format.rate))
        return nullptr;
    return decoder;
}

// Decodes a whole sound (mode 0) into data's samples. Room is made for the measured length, which
// the data itself gives; false (with a log line) when the data is damaged or the sound is too long
// to keep decoded.
bool DecodeWhole(cSoundDecoder& decoder, SoundData* data, const char* path) {
    const int channels = data->format.channels;
    if (data->format.frames * channels * 2 > kMaxDecodedBytes) {
        LogFileTooLargeForMemory(path);
        return false;
    }
    data->pcm.resize(static_cast<size_t>(data->format.frames * channels));
    int64_t frames = 0;
    while (frames < data->format.frames) {
        const int want = static_cast<int>(std::min<int64_t>(data->format.frames - frames, 65536));
        const int got = decoder.Read(data->pcm.data() + frames * channels, want);
        if (got < 0) {
            LogDamagedFile(path);
            return false;
        }
        if (got == 0) break;
        frames += got;
    }
    data->format.frames = frames;
    data->pcm.resize(static_cast<size_t>(frames * channels));
    return true;
}

// Makes a silent voice ready to play from start. The mixer does not touch silent voices, so no
// lock is needed.
bool PrepareVoice(SoundEntry& entry, Voice& voice, int64_t start) {
    const SoundData& data = *entry.data;
    if (data.mode == 0) return true;
    if (!voice.decoder) {
        voice.decoder = entry.spare ? std::move(entry.spare) : OpenDecoderFor(data);
        if (!voice.decoder) return false;
        voice.chunk.resize(static_cast<size_t>(kChunkFrames) * data.format.channels);
    }
    voice.chunkFrames = 0;
    voice.decoderNext = -1;
    if (!voice.decoder->Seek(start)) return false;
    voice.decoderNext = start;
    // The first block is decoded here, so the audio thread does not wait on the file at the start.
    const int got = voice.decoder->Read(voice.chunk.data(), kChunkFrames);
    if (got > 0) {
        voice.chunkStart = start;
        voice.chunkFrames = got;
        voice.decoderNext = start + got;
    }
    return true;
}

// ---- mixing ----

// Frames of the sound at the voice's position: a pointer and a count; 0 at the end of the data,
// -1 when the data is damaged.
int FetchFrames(const SoundData& data, Voice& voice, const int16_t** out) {
    const int channels = data.format.channels;
    if (data.mode == 0) {
        const int64_t left = data.format.frames - voice.position;
        *out = data.pcm.data() + voice.position * channels;
        return static_cast<int>(std::min<int64_t>(left, kChunkFrames));
    }
    const int64_t offset = voice.position - voice.chunkStart;
    if (offset >= 0 && offset < voice.chunkFrames) {
        *out = voice.chunk.data() + offset * channels;
        return static_cast<int>(voice.chunkFrames - offset);
    }
    if (!voice.decoder) return -1;
    if (voice.decoderNext != voice.position) {
        voice.decoderNext = -1;
        if (!voice.decoder->Seek(voice.position)) return -1;
        voice.decoderNext = voice.position;
    }
    const int got = voice.decoder->Read(voice.chunk.data(), kChunkFrames);
    voice.chunkFrames = 0;
    if (got <= 0) return got;
    voice.chunkStart = voice.position;
    voice.chunkFrames = got;
    voice.decoderNext = voice.position + got;
    *out = voice.chunk.data();
    return got;
}

// The voice reached the end of its sound: back to the loop start, or stopped and rewound (a
// finished sound plays from its start again, as a finished buffer does). False when stopped.
bool EndVoice(const SoundEntry& entry, Voice& voice) {
    voice.fraction = 0;
    if (voice.loop) {
        voice.position = entry.loopStart < entry.data->format.frames ? entry.loopStart : 0;
        return true;
    }
    voice.playing = false;
    voice.position = 0;
    return false;
}

void AddFrames(const int16_t* source, int channels, int frames, int32_t gain, int32_t* mix) {
    if (channels == 1) {
        for (int i = 0; i < frames; ++i) {
            const int32_t s = (static_cast<int32_t>(source[i]) * gain) >> 16;
            mix[2 * i] += s;
            mix[2 * i + 1] += s;
        }
    } else {
        for (int i = 0; i < 2 * frames; ++i)
            mix[i] += (static_cast<int32_t>(source[i]) * gain) >> 16;
    }
}

void MixVoice(const SoundEntry& entry, Voice& voice, int32_t* mix, int frames) {
    const SoundData& data = *entry.data;
    const int channels = data.format.channels;
    const int64_t total = data.format.frames;
    const bool sameRate = data.format.rate == kMixRate;
    const uint64_t step = (static_cast<uint64_t>(data.format.rate) << 32) / kMixRate;
    int done = 0;
    int idle = 0;  // passes without a frame: a loop with nothing in it must not spin
    while (done < frames && voice.playing) {
        if (++idle > 3) {
            voice.playing = false;
            break;
        }
        if (voice.position >= total) {
            EndVoice(entry, voice);
            continue;
        }
        const int16_t* source = nullptr;
        int available = FetchFrames(data, voice, &source);
        if (available < 0) {
            voice.playing = false;  // damaged data: this voice stops where it is
            break;
        }
        if (available == 0) {
            // The data ended before its announced length.
            EndVoice(entry, voice);
            continue;
        }
        available = static_cast<int>(std::min<int64_t>(available, total - voice.position));
        if (sameRate) {
            const int count = std::min(available, frames - done);
            AddFrames(source, channels, count, entry.gain, mix + 2 * done);
            voice.position += count;
            done += count;
        } else {
            // Nearest earlier frame; the game's own sounds all have the mixer's rate.
            const int64_t spanStart = voice.position;
            while (done < frames) {
                const int64_t at = voice.position - spanStart;
                if (at >= available) break;
                AddFrames(source + at * channels, channels, 1, entry.gain, mix + 2 * done);
                const uint64_t next = voice.fraction + step;
                voice.position += static_cast<int64_t>(next >> 32);
                voice.fraction = static_cast<uint32_t>(next);
                ++done;
            }
        }
        idle = 0;
    }
}

}  // namespace

void MixSound(int16_t* out, int frames) {
    SoundTable& table = Table();
    while (frames > 0) {
        const int block = std::min(frames, kMixBlockFrames);
        table.mix.assign(static_cast<size_t>(block) * 2, 0);
        for (const int index : table.live) {
            SoundEntry& entry = table.entries[static_cast<size_t>(index)];
            for (Voice& voice : entry.voices)
                if (voice.playing) MixVoice(entry, voice, table.mix.data(), block);
        }
        if (out) {
            for (int i = 0; i < 2 * block; ++i)
                out[i] = static_cast<int16_t>(
                    std::clamp(table.mix[static_cast<size_t>(i)], int32_t{-32768}, int32_t{32767}));
            out += 2 * block;
        }
        frames -= block;
    }
}

int64_t GetSoundTotalFrames(SoundHandle sound) {
    const SoundEntry* entry = FindEntry(sound);
    return entry ? entry->data->format.frames : -1;
}

int LiveSoundCount() {
    return static_cast<int>(Table().live.size());
}

void StopAllSounds() {
    cAudioLock lock;
    SoundTable& table = Table();
    for (const int index : table.live)
        for (Voice& voice : table.entries[static_cast<size_t>(index)].voices) voice.playing = false;
}

namespace {

int DeleteSoundHandle(int32_t handle) {
    SoundEntry* entry = FindEntry(handle);
    if (!entry) return -1;
    // Decoders close their files outside the lock.
    std::vector<Voice> voices;
    std::unique_ptr<cSoundDecoder> spare;
    std::shared_ptr<const SoundData> data;
    {
        cAudioLock lock;
        SoundTable& table = Table();
        const int index = HandleIndex(handle);
        const auto place = std::find(table.live.begin(), table.live.end(), index);
        if (place != table.live.end()) table.live.erase(place);
        entry->live = false;
        voices.swap(entry->voices);
        spare = std::move(entry->spare);
        data = std::move(entry->data);
    }
    return 0;
}

}  // namespace
}  // namespace kit

using kit::cAudioLock;
using kit::FindEntry;
using kit::SoundEntry;
using kit::Voice;

int SetSoundStorageMode(int mode) {
    if (mode < 0 || mode > 2) return -1;
    kit::Table().storageMode = mode;
    return 0;
}

SoundHandle LoadSoundFile(const char* path, int bufferCount, int) {
    if (!path) return -1;
    return kit::LoadWithinMemory(path, -1, [&] {
        auto data = std::make_shared<kit::SoundData>();
        data->mode = kit::Table().storageMode;
        std::unique_ptr<kit::cSoundByteSource> source;
        if (data->mode == 2) {
            source = kit::OpenFileSoundSource(path);
            data->path = path;
        } else {
            auto bytes = std::make_shared<std::vector<uint8_t>>();
            if (!kit::ReadWholeFile(path, bytes.get())) return -1;
            source = kit::OpenMemorySoundSource(bytes);
            if (data->mode == 1) data->bytes = std::move(bytes);
        }
        if (!source) return -1;
        std::unique_ptr<kit::cSoundDecoder> decoder = kit::OpenSoundDecoder(std::move(source));
        if (!decoder || !decoder->MeasureFrames()) {
            kit::LogDamagedFile(path);
            return -1;
        }
        data->format = decoder->Format();
        if (data->mode == 0) {
            if (!kit::DecodeWhole(*decoder, data.get(), path)) return -1;
            decoder.reset();
        }
        return kit::AddEntry(std::move(data), bufferCount, 255, 0, std::move(decoder));
    });
}

int PlaySoundHandle(SoundHandle sound, int playType, int restart) {
    SoundEntry* entry = FindEntry(sound);
    if (!entry) return -1;
    const bool loop = playType == SoundPlayLoop;  // any other type plays once, in the background
    const int count = static_cast<int>(entry->voices.size());
    int index = 0;
    int64_t start = 0;
    {
        cAudioLock lock;
        if (restart) {
            // Each play takes the next voice, cutting short whatever it still played.
            index = (entry->current + 1) % count;
            start = entry->pendingStart >= 0 ? entry->pendingStart : 0;
            entry->voices[static_cast<size_t>(index)].playing = false;
        } else {
            index = entry->current;
            Voice& voice = entry->voices[static_cast<size_t>(index)];
            if (voice.playing) {
                voice.loop = loop;
                entry->pendingStart = -1;
                return 0;
            }
            start = voice.position;
        }
        entry->pendingStart = -1;
    }
    Voice& voice = entry->voices[static_cast<size_t>(index)];
    if (!kit::PrepareVoice(*entry, voice, start)) return -1;
    std::vector<std::unique_ptr<kit::cSoundDecoder>> unused;
    {
        cAudioLock lock;
        voice.position = start;
        voice.fraction = 0;
        voice.loop = loop;
        voice.playing = true;
        entry->current = index;
        // Only the current voice can be resumed; silent others give their decoders back.
        for (int i = 0; i < count; ++i) {
            Voice& other = entry->voices[static_cast<size_t>(i)];
            if (i == index || other.playing || !other.decoder) continue;
            if (!entry->spare) {
                entry->spare = std::move(other.decoder);
            } else {
                unused.push_back(std::move(other.decoder));
            }
            other.chunkFrames = 0;
            other.decoderNext = -1;
        }
    }
    return 0;
}

int StopSoundHandle(SoundHandle sound) {
    SoundEntry* entry = FindEntry(sound);
    if (!entry) return -1;
    cAudioLock lock;
    for (Voice& voice : entry->voices) voice.playing = false;
    return 0;
}

int IsSoundPlaying(SoundHandle sound) {
    SoundEntry* entry = FindEntry(sound);
    if (!entry) return -1;
    cAudioLock lock;
    for (const Voice& voice : entry->voices)
        if (voice.playing) return 1;
    return 0;
}

int SetSoundPlayPosition(int sampleFrame, SoundHandle sound) {
    SoundEntry* entry = FindEntry(sound);
    if (!entry || sampleFrame < 0) return -1;
    // A place past the end is the end: played from there, the sound is over at once.
    const int64_t position = std::min<int64_t>(sampleFrame, entry->data->format.frames);
    cAudioLock lock;
    Voice& voice = entry->voices[static_cast<size_t>(entry->current)];
    voice.position = position;
    voice.fraction = 0;
    if (!voice.playing) entry->pendingStart = position;
    return 0;
}

int GetSoundPlayPosition(SoundHandle sound) {
    SoundEntry* entry = FindEntry(sound);
    if (!entry) return -1;
    cAudioLock lock;
    return static_cast<int>(entry->voices[static_cast<size_t>(entry->current)].position);
}

int GetSoundFrequency(SoundHandle sound) {
    const SoundEntry* entry = FindEntry(sound);
    return entry ? entry->data->format.rate : -1;
}

int SetSoundLoopStartMs(int milliseconds, SoundHandle sound) {
    SoundEntry* entry = FindEntry(sound);
    if (!entry || milliseconds < 0) return -1;
    const int64_t frame = static_cast<int64_t>(milliseconds) * entry->data->format.rate / 1000;
    cAudioLock lock;
    entry->loopStart = frame;
    return 0;
}

int SetSoundVolume(int volume, SoundHandle sound) {
    SoundEntry* entry = FindEntry(sound);
    if (!entry) return -1;
    volume = std::clamp(volume, 0, 255);
    cAudioLock lock;
    entry->volume = volume;
    entry->gain = kit::GainOf(volume);
    return 0;
}

SoundHandle CloneSound(SoundHandle sound, int bufferCount) {
    const SoundEntry* entry = FindEntry(sound);
    if (!entry) return -1;
    // The copy keeps the volume and loop start, so copies of an effect sound like the effect.
    return kit::AddEntry(entry->data, bufferCount, entry->volume, entry->loopStart, nullptr);
}
