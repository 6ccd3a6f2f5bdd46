#include "platform/common/decode_ahead.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "platform/common/atlas.h"
#include "platform/common/file_loading.h"
#include "platform/common/png_format.h"
#include "platform/kit.h"

namespace kit {
namespace {

int DefaultWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 2u, 5u)) - 1;
}

// The workers' pictures are freed by the main thread once they are textures. In arenas of the
// workers' own (glibc gives each thread one) that memory would stay where the main thread never
// reuses it, some 15 MiB more at the title; so every thread allocates from the one arena. Set
// before main, as glibc fixes the arena count when a second thread first allocates.
#if defined(__GLIBC__)
[[maybe_unused]] const bool g_OneArena = mallopt(M_ARENA_MAX, 1) == 1;
#endif

struct Request {
    std::string path;
    std::vector<uint8_t> bytes;  // the file, until a worker has decoded it
    uint64_t pixelBytes = 0;     // its pixels as its header gives them
    DecodedPicture picture;
    bool decoded = false;
    bool claimed = false;  // a load takes it
    bool dropped = false;  // its load passed it over, or never came
    bool held = false;     // its pixels count against the room for pictures decoded ahead
};

DecodedPicture Decode(const std::vector<uint8_t>& bytes) {
    DecodedPicture picture;
    try {
        picture.outcome =
            DecodePng(bytes.data(), bytes.size(), &picture.width, &picture.height, &picture.rgba)
                ? DecodedPicture::Outcome::Decoded
                : DecodedPicture::Outcome::Damaged;
    } catch (const std::bad_alloc&) {
        picture = DecodedPicture{};
        picture.outcome = DecodedPicture::Outcome::TooLarge;
    }
    return picture;
}

// One queue at a time, filled and emptied by the main thread. Workers decode in the queue's
// order, one picture each (and one more) ahead of the loads and further only within the room for
// pictures decoded ahead, so the pictures waiting for their textures hold little memory.
class cDecodeQueue {
public:
    int SetWorkers(int workers) {
        End();
        std::lock_guard<std::mutex> lock(m_Mutex);
        const int before = m_WorkerCount;
        m_WorkerCount = std::max(0, workers);
        return before;
    }

    void Add(const char* path, const ImageLoadShape& shape) {
        if (path == nullptr || Workers() <= 0) return;
        Request request;
        request.path = path;
        try {
            if (!ReadWholeFile(path, &request.bytes)) request.decoded = true;  // Unreadable
            request.pixelBytes = ClaimedPixelBytes(request.bytes.data(), request.bytes.size());
            int width = 0, height = 0;
            if (PngHeaderSize(request.bytes.data(), request.bytes.size(), &width, &height))
                cSharedPages::GetInstance().PlanPicture(width, height, shape);
        } catch (const std::bad_alloc&) {
            request.picture.outcome = DecodedPicture::Outcome::TooLarge;
            request.decoded = true;
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(std::move(request));
        while (static_cast<int>(m_Workers.size()) < m_WorkerCount)
            m_Workers.emplace_back([this] { Work(); });
        m_Changed.notify_all();
    }

    bool Take(const char* path, DecodedPicture* out) {
        if (path == nullptr) return false;
        std::unique_lock<std::mutex> lock(m_Mutex);
        size_t at = m_FirstOpen;
        while (at < m_Requests.size() && m_Requests[at].path != path) ++at;
        if (at == m_Requests.size()) return false;
        // Loads come in the queue's order, so the pictures before this one were passed over.
        for (size_t i = m_FirstOpen; i < at; ++i) Drop(m_Requests[i]);
        Request& request = m_Requests[at];
        request.claimed = true;
        m_FirstOpen = at + 1;
        m_Changed.notify_all();
        m_Changed.wait(lock, [&] { return request.decoded; });
        Release(request);
        m_Changed.notify_all();  // its room is free for the next
        *out = std::move(request.picture);
        request.picture = DecodedPicture{};
        return true;
    }

    void End() {
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
            workers.swap(m_Workers);
        }
        m_Changed.notify_all();
        for (std::thread& worker : workers) worker.join();
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.clear();
        m_HeldPixelBytes = 0;
        m_NextToDecode = 0;
        m_FirstOpen = 0;
        m_Stop = false;
    }

private:
    int Workers() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_WorkerCount;
    }

    void Release(Request& request) {
        if (!request.held) return;
        request.held = false;
        m_HeldPixelBytes -= request.pixelBytes;
    }

    void Drop(Request& request) {
        Release(request);
        request.dropped = true;
        request.bytes = {};
        request.picture = DecodedPicture{};
    }

    bool HasWork() const {
        return m_NextToDecode < m_Requests.size() &&
               MayDecodeAhead(m_NextToDecode - std::min(m_NextToDecode, m_FirstOpen), m_WorkerCount,
                              m_HeldPixelBytes, m_Requests[m_NextToDecode].pixelBytes);
    }

    void Work() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            m_Changed.wait(lock, [&] { return m_Stop || HasWork(); });
            if (m_Stop) return;
            // A deque keeps the request where it is while others are added.
            Request& request = m_Requests[m_NextToDecode++];
            if (request.decoded || request.dropped) continue;
            request.held = true;
            m_HeldPixelBytes += request.pixelBytes;
            const std::vector<uint8_t> bytes = std::move(request.bytes);
            request.bytes = {};
            lock.unlock();
            DecodedPicture picture = Decode(bytes);
            lock.lock();
            if (!request.dropped) request.picture = std::move(picture);
            request.decoded = true;
            m_Changed.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<Request> m_Requests;
    size_t m_NextToDecode = 0;  // the next request for a worker
    size_t m_FirstOpen = 0;     // requests before it are claimed or dropped
    uint64_t m_HeldPixelBytes = 0;
    std::vector<std::thread> m_Workers;
    bool m_Stop = false;
    int m_WorkerCount = DefaultWorkers();
};

// Never destroyed: a queue left open at exit keeps its idle workers to the end of the process.
cDecodeQueue& Queue() {
    static cDecodeQueue* const queue = new cDecodeQueue;
    return *queue;
}

}  // namespace

bool MayDecodeAhead(size_t loadsAhead, int workers, uint64_t heldPixelBytes, uint64_t pixelBytes) {
    if (loadsAhead < static_cast<size_t>(std::max(workers, 0)) + 1) return true;
    return pixelBytes <= kDecodeAheadPixelBytes &&
           heldPixelBytes <= kDecodeAheadPixelBytes - pixelBytes;
}

bool TakeDecodedAhead(const char* path, DecodedPicture* out) {
    return Queue().Take(path, out);
}

int SetDecodeAheadWorkers(int workers) {
    return Queue().SetWorkers(workers);
}

}  // namespace kit

void DecodeImageFileAhead(const char* path, const ImageLoadShape& shape) {
    kit::Queue().Add(path, shape);
}

void EndImageDecodeAhead() {
    kit::Queue().End();
    kit::cSharedPages::GetInstance().EndPlan();
}
