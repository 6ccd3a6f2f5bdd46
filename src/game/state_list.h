// A class's state listed once, for the state hash and its tests: the kinds of entry a member list
// holds and the walk that takes instances through their lists. The lists themselves, and the walk
// of the whole game, are in game/hashed_state.h.
//
// An entry is one of:
//  - hashed (Hash, HashWhile, HashAs, HashTold, HashGlobal): a later update reads it. HashWhile
//    takes it only while a condition holds (a card's figures while the card runs): outside it no
//    update reads the value before writing it again;
//  - skipped (Skip, SkipTold, SkipGlobal, SkipInstance): no later update reads it before writing
//    it again, or only the drawing, the sound and the menus read it; the tests change it and play
//    on to show that;
//  - kept (Keep, KeepTold, KeepNamed): left out, and left alone by the tests too: it follows from
//    what the hash takes (a pointer to hashed state, the section's script, the pictures), or a
//    recording and its playback hold it differently by design.
// A field of a listed class (or a run of them: an array, a vector) is walked through that class's
// list; a fixed run adds no count, one that can grow adds its length first.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace hashed {

template <class... T>
struct Types {};

enum class Take { Hash, Skip, Keep };

// A field reached through its member pointer.
template <class C, class T, Take K>
struct Field {
    std::string_view name;
    T C::*member;
    std::string_view why;    // Skip, Keep: why the hash leaves it out
    bool (*when)(const C&);  // Hash: taken only while this holds; null: always
};

// A field the hash takes as a value read from its class (a pointer as the index it points at).
template <class C, class T, class V>
struct FieldAs {
    std::string_view name;
    T C::*member;
    V (*read)(const C&);
};

// A field out of reach (private or protected): the hash takes what the class tells of it.
template <class C, Take K, class V>
struct Told {
    std::string_view name;
    std::string_view why;
    V (*read)(const C&);  // Hash: what the class tells of it
};

// A global variable of the game library, named as its symbol table names it.
template <class T, Take K>
struct Global {
    std::string_view name;
    T* address;
    std::string_view why;
    bool (*when)();  // Hash: taken only while this holds; null: always
};

// A game-wide object made on its getter's first call, named as the symbol table names it.
template <class T, Take K>
struct Instance {
    std::string_view name;
    T& (*get)();
    std::string_view why;
};

// A global the hash leaves alone (and the tests too), named as the symbol table names it. Those of
// one source file alone (in an unnamed namespace, or static) carry the file's name first.
struct Named {
    std::string_view name;
    std::string_view why;
};

template <class C>
using When = std::type_identity_t<bool (*)(const C&)>;

template <class C, class T>
constexpr Field<C, T, Take::Hash> Hash(std::string_view name, T C::*member) {
    return {name, member, {}, nullptr};
}
template <class C, class T>
constexpr Field<C, T, Take::Hash> HashWhile(std::string_view name, T C::*member, When<C> when) {
    return {name, member, {}, when};
}
template <class C, class T>
constexpr Field<C, T, Take::Skip> Skip(std::string_view name, T C::*member, std::string_view why) {
    return {name, member, why, nullptr};
}
template <class C, class T>
constexpr Field<C, T, Take::Keep> Keep(std::string_view name, T C::*member, std::string_view why) {
    return {name, member, why, nullptr};
}
template <class C, class T, class V>
constexpr FieldAs<C, T, V> HashAs(std::string_view name, T C::*member, V (*read)(const C&)) {
    return {name, member, read};
}
template <class C, class V>
constexpr Told<C, Take::Hash, V> HashTold(std::string_view name, V (*read)(const C&)) {
    return {name, {}, read};
}
template <class C>
constexpr Told<C, Take::Skip, bool> SkipTold(std::string_view name, std::string_view why) {
    return {name, why, nullptr};
}
template <class C>
constexpr Told<C, Take::Keep, bool> KeepTold(std::string_view name, std::string_view why) {
    return {name, why, nullptr};
}
template <class T>
constexpr Global<T, Take::Hash> HashGlobal(std::string_view name, T* address,
                                           bool (*when)() = nullptr) {
    return {name, address, {}, when};
}
template <class T>
constexpr Global<T, Take::Skip> SkipGlobal(std::string_view name, T* address,
                                           std::string_view why) {
    return {name, address, why, nullptr};
}
template <class T>
constexpr Instance<T, Take::Skip> SkipInstance(std::string_view name, T& (*get)(),
                                               std::string_view why) {
    return {name, get, why};
}
constexpr Named KeepNamed(std::string_view name, std::string_view why) {
    return {name, why};
}

// The list of a class: its bases (each with a list of its own, walked before it) and its entries.
// A class without one is no class the hash reads.
template <class C>
struct StateOf;

template <class T>
concept Listed = requires {
    typename StateOf<T>::Bases;
};

// ---- the walk ----

// Where an entry stands: its name after those of the entries it lies in.
struct Path {
    const Path* parent;
    std::string_view name;
};

// A run of records: a fixed one (an array) or one that can grow (a vector, a deque), of records or
// of pointers to them.
template <class T>
struct RunOf {
    static constexpr bool kRun = false;
};
template <class E, size_t N>
struct RunOf<std::array<E, N>> {
    static constexpr bool kRun = true, kGrows = false;
    using Element = E;
};
template <class E, size_t N>
struct RunOf<E[N]> {
    static constexpr bool kRun = true, kGrows = false;
    using Element = E;
};
template <class E>
struct RunOf<std::vector<E>> {
    static constexpr bool kRun = true, kGrows = true;
    using Element = E;
};
template <class E>
struct RunOf<std::deque<E>> {
    static constexpr bool kRun = true, kGrows = true;
    using Element = E;
};

template <class E>
struct Pointee {
    using Type = E;
    static E& Of(E& element) { return element; }
};
template <class R>
struct Pointee<std::shared_ptr<R>> {
    using Type = R;
    static R& Of(const std::shared_ptr<R>& element) { return *element; }
};
template <class R>
struct Pointee<std::unique_ptr<R>> {
    using Type = R;
    static R& Of(const std::unique_ptr<R>& element) { return *element; }
};

template <class T>
constexpr bool IsRecordRun() {
    if constexpr (RunOf<T>::kRun) {
        return Listed<typename Pointee<typename RunOf<T>::Element>::Type>;
    } else {
        return false;
    }
}
template <class T>
concept RecordRun = IsRecordRun<T>();

// Walks instances through their lists and tells the visitor what it meets:
//   Enters(hashed): whether to go on into something (hashed: whether the hash takes it now);
//   Record<R>(at): a record of class R is walked through its list;
//   Leaf<K>(at, value, taken, hashed): a field that is no record, and what the hash takes of it;
//   Run(at, run, hashed): a run of records that can grow, before its records;
//   Present(at, present): whether the record a pointer reaches is there;
//   Told<K>(at, owner, entry, hashed): a field out of reach;
//   Kept(at): what the lists keep.
template <class V>
class cWalker {
public:
    explicit cWalker(V& visitor) : m_Visitor(visitor) {}

    // The record with its bases, each through its list.
    template <class R>
    void Whole(const Path& at, R& record, bool hashed) {
        [&]<class... B>(Types<B...>) {
            (Whole<B>(at, static_cast<B&>(record), hashed), ...);
        }(typename StateOf<R>::Bases{});
        Own(at, record, hashed);
    }

    // The record's own list alone, where its bases are walked elsewhere.
    template <class R>
    void Own(const Path& at, R& record, bool hashed) {
        m_Visitor.template Record<R>(at);
        std::apply([&](const auto&... entry) { (Entry(at, record, entry, hashed), ...); },
                   StateOf<R>::kEntries);
    }

    // The record a pointer reaches, after whether it is there; its own list alone.
    template <class R>
    void OwnIfPresent(const Path& at, R* record) {
        m_Visitor.Present(at, record != nullptr);
        if (record != nullptr) Own(at, *record, true);
    }

private:
    template <Take K, class T>
    void Value(const Path& at, T& value, bool hashed) {
        if (!m_Visitor.Enters(hashed)) return;
        if constexpr (Listed<T>) {
            Whole(at, value, hashed);
        } else if constexpr (RecordRun<T>) {
            using Element = typename RunOf<T>::Element;
            if constexpr (RunOf<T>::kGrows) m_Visitor.Run(at, value, hashed);
            for (auto& element : value) Whole(at, Pointee<Element>::Of(element), hashed);
        } else {
            m_Visitor.template Leaf<K>(at, value, value, hashed);
        }
    }

    template <class R, class C, class T, Take K>
    void Entry(const Path& at, R& record, const Field<C, T, K>& entry, bool hashed) {
        static_assert(std::is_same_v<R, C>, "an entry of another class's list");
        const Path here{&at, entry.name};
        if constexpr (K == Take::Keep) {
            m_Visitor.Kept(here);
        } else {
            const bool now =
                hashed && K == Take::Hash && (entry.when == nullptr || entry.when(record));
            Value<K>(here, record.*entry.member, now);
        }
    }
    template <class R, class C, class T, class Read>
    void Entry(const Path& at, R& record, const FieldAs<C, T, Read>& entry, bool hashed) {
        static_assert(std::is_same_v<R, C>, "an entry of another class's list");
        const Path here{&at, entry.name};
        if (!m_Visitor.Enters(hashed)) return;
        m_Visitor.template Leaf<Take::Hash>(here, record.*entry.member, entry.read(record), hashed);
    }
    template <class R, class C, Take K, class Read>
    void Entry(const Path& at, R& record, const Told<C, K, Read>& entry, bool hashed) {
        static_assert(std::is_same_v<R, C>, "an entry of another class's list");
        const Path here{&at, entry.name};
        if constexpr (K == Take::Keep) {
            m_Visitor.Kept(here);
        } else {
            const bool now = hashed && K == Take::Hash;
            if (m_Visitor.Enters(now)) m_Visitor.template Told<K>(here, record, entry, now);
        }
    }
    template <class R, class T, Take K>
    void Entry(const Path& at, R&, const Global<T, K>& entry, bool hashed) {
        const Path here{&at, entry.name};
        const bool now = hashed && K == Take::Hash && (entry.when == nullptr || entry.when());
        Value<K>(here, *entry.address, now);
    }
    template <class R, class T, Take K>
    void Entry(const Path& at, R&, const Instance<T, K>& entry, bool hashed) {
        const Path here{&at, entry.name};
        Value<K>(here, entry.get(), hashed && K == Take::Hash);
    }
    template <class R>
    void Entry(const Path& at, R&, const Named& entry, bool) {
        m_Visitor.Kept(Path{&at, entry.name});
    }

    V& m_Visitor;
};

}  // namespace hashed
