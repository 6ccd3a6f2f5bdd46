#include "game/state_hash.h"

#include <bit>
#include <optional>
#include <type_traits>

#include "game/hashed_state.h"

namespace {

// FNV-1a, 64 bits, fed eight bytes at a time.
class cFnv64 {
public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            m_Hash ^= (value >> (8 * i)) & 0xFF;
            m_Hash *= 0x100000001B3ull;
        }
    }
    void Add(double value) { Add(std::bit_cast<uint64_t>(value)); }
    // Every integer goes in as its 64-bit value, so a field's width is not part of the hash.
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void Add(T value) {
        if constexpr (std::is_enum_v<T>) {
            Add(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_signed_v<T>) {
            Add(static_cast<uint64_t>(static_cast<int64_t>(value)));
        } else {
            Add(static_cast<uint64_t>(value));
        }
    }
    // A run of values: the count first, so that a run does not pass for the start of a longer one.
    template <class T>
    requires hashed::RunOf<T>::kRun void Add(const T& values) {
        Add(std::size(values));
        for (const auto& value : values) Add(value);
    }
    // Whether it is there, then what it is.
    template <class T>
    void Add(const std::optional<T>& value) {
        Add(value.has_value());
        if (value) Add(*value);
    }
    uint64_t GetHash() const { return m_Hash; }

private:
    uint64_t m_Hash = 0xCBF29CE484222325ull;
};

// Takes what the lists hash, in their order, and goes into nothing they leave out.
class cHasher {
public:
    bool Enters(bool hashed) const { return hashed; }
    template <class R>
    void Record(const hashed::Path&) {}
    template <hashed::Take K, class T, class Taken>
    void Leaf(const hashed::Path&, const T&, const Taken& taken, bool) {
        if constexpr (K == hashed::Take::Hash) m_Fnv.Add(taken);
    }
    template <class Records>
    void Run(const hashed::Path&, const Records& run, bool) {
        m_Fnv.Add(run.size());
    }
    void Present(const hashed::Path&, bool present) { m_Fnv.Add(present); }
    template <hashed::Take K, class C, class Entry>
    void Told(const hashed::Path&, const C& owner, const Entry& entry, bool) {
        if constexpr (K == hashed::Take::Hash) m_Fnv.Add(entry.read(owner));
    }
    void Kept(const hashed::Path&) {}

    uint64_t GetHash() const { return m_Fnv.GetHash(); }

private:
    cFnv64 m_Fnv;
};

}  // namespace

uint64_t HashGameState() {
    cHasher hasher;
    hashed::WalkGameState(hasher);
    return hasher.GetHash();
}
