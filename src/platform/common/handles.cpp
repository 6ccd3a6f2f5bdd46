// Kit handle dispatch: each family of handles registers how it is freed, so DeleteHandle needs to
// know none of them.
#include "platform/common/handles.h"

#include <array>

#include "platform/kit.h"

namespace kit {
namespace {

constexpr int kKindSlots = 16;  // the kind lives in bits 24..27

std::array<HandleDeleter, kKindSlots>& Deleters() {
    static std::array<HandleDeleter, kKindSlots> deleters{};
    return deleters;
}

}  // namespace

void RegisterHandleDeleter(HandleKind kind, HandleDeleter deleter) {
    const int slot = static_cast<int>(kind);
    if (slot > 0 && slot < kKindSlots) Deleters()[static_cast<size_t>(slot)] = deleter;
}

}  // namespace kit

int DeleteHandle(int handle) {
    if (handle <= 0 || (handle & 0xFFFFFF) == 0) return -1;
    const int slot = handle >> 24;
    if (slot <= 0 || slot >= 16) return -1;
    const kit::HandleDeleter deleter = kit::Deleters()[static_cast<size_t>(slot)];
    return deleter ? deleter(handle) : -1;
}
