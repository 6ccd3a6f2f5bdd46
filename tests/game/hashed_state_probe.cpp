// Not a test: clang compiles it alone at build time to lay out every class the state hash's lists
// name (tests/CMakeLists.txt), and the state hash's field test reads the record layouts it prints.
// Each class is laid out inside a probe that carries its place among the listed classes.
#include <cstddef>
#include <utility>

#include "game/hashed_state.h"

template <size_t I, class C>
struct StateProbe {
    alignas(C) unsigned char bytes[sizeof(C)];
};

template <class... C, size_t... I>
constexpr size_t LayOut(hashed::Types<C...>, std::index_sequence<I...>) {
    return (sizeof(StateProbe<I, C>) + ... + 0);
}

template <class... C>
constexpr size_t LayOutAll(hashed::Types<C...> listed) {
    return LayOut(listed, std::index_sequence_for<C...>{});
}

static_assert(LayOutAll(hashed::ListedClasses{}) > 0);
