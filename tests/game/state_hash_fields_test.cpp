// The state hash's lists (game/hashed_state.h) against the game:
//  - every list names exactly the fields and bases the compiler lays out for its class, read
//    from clang's record layouts made at build time;
//  - the lists name every writable global the game library defines, read from its symbol table;
//  - what the hash takes shows at once, and what it leaves out no later update reads, found by
//    playing on: every place the lists reach (every field in every instance, every global,
//    hashed or not) is changed in turn at one update of a running game, which then plays on with
//    the same input. A change the hash takes must show at once; one it leaves out must show at no
//    later hash either, or two games that hold it differently part unseen.
// The play-on verdict holds for the moments below and the 400 updates after each: a field read
// only later than that, or only at some other moment, passes unseen. The moment at which a section
// has asked for its result and its screen has not come up is one of them because the result's
// route is read then alone.
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "child_process.h"
#include "game/hashed_state.h"
#include "game/state_hash.h"
#include "game_fixture.h"
#include "section_pilot.h"
#include "still_objects.h"
#include "support/test_support.h"

namespace {

using hashed::Take;

std::string PathText(const hashed::Path& at) {
    std::string text(at.name);
    for (const hashed::Path* up = at.parent; up != nullptr; up = up->parent)
        text = std::string(up->name) + "." + text;
    return text;
}

// ---- what the lists name ----

// Where a member pointer puts its field in the class: under the Itanium C++ ABI, which both
// compilers follow here, a data member pointer holds the field's offset.
template <class C, class T>
size_t OffsetOf(T C::*member) {
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t));
    return static_cast<size_t>(std::bit_cast<std::ptrdiff_t>(member));
}

// A field a list names, with where its entry's member pointer puts it (none for a field out of
// reach, which its entry only names).
struct NamedField {
    std::string name;
    std::optional<size_t> offset;
};

template <class C, class T, Take K>
std::optional<NamedField> FieldOf(const hashed::Field<C, T, K>& entry) {
    return NamedField{std::string(entry.name), OffsetOf(entry.member)};
}
template <class C, class T, class V>
std::optional<NamedField> FieldOf(const hashed::FieldAs<C, T, V>& entry) {
    return NamedField{std::string(entry.name), OffsetOf(entry.member)};
}
template <class C, Take K, class V>
std::optional<NamedField> FieldOf(const hashed::Told<C, K, V>& entry) {
    return NamedField{std::string(entry.name), std::nullopt};
}
template <class Entry>
std::optional<NamedField> FieldOf(const Entry&) {
    return std::nullopt;
}

// A global a list names, with the object its entry reaches (none for one it only names).
struct NamedGlobal {
    std::string name;
    const void* object = nullptr;
};

template <class T, Take K>
std::optional<NamedGlobal> GlobalOf(const hashed::Global<T, K>& entry) {
    return NamedGlobal{std::string(entry.name), entry.address};
}
template <class T, Take K>
std::optional<NamedGlobal> GlobalOf(const hashed::Instance<T, K>& entry) {
    return NamedGlobal{std::string(entry.name), &entry.get()};
}
inline std::optional<NamedGlobal> GlobalOf(const hashed::Named& entry) {
    return NamedGlobal{std::string(entry.name)};
}
template <class Entry>
std::optional<NamedGlobal> GlobalOf(const Entry&) {
    return std::nullopt;
}

// A listed class as its list tells it: its name, its place among the listed classes, its bases'
// places, the fields it names and the globals it names.
struct ListedClass {
    std::string name;
    size_t index;
    std::vector<size_t> bases;
    std::vector<NamedField> fields;
    std::vector<NamedGlobal> globals;

    std::vector<std::string> FieldNames() const {
        std::vector<std::string> names;
        for (const NamedField& field : fields) names.push_back(field.name);
        return names;
    }
};

template <class T, class... L>
constexpr size_t IndexAmong(hashed::Types<L...>) {
    size_t index = 0;
    const bool found = ((std::is_same_v<T, L> ? true : (++index, false)) || ...);
    return found ? index : sizeof...(L);
}

constexpr size_t kListedCount = []<class... C>(hashed::Types<C...>) {
    return sizeof...(C);
}(hashed::ListedClasses{});

// The class's name as C++ writes it.
template <class C>
std::string ClassName() {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(C).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : typeid(C).name();
}

template <class C>
ListedClass ListOf() {
    ListedClass listed;
    listed.name = ClassName<C>();
    listed.index = IndexAmong<C>(hashed::ListedClasses{});
    [&]<class... B>(hashed::Types<B...>) {
        (listed.bases.push_back(IndexAmong<B>(hashed::ListedClasses{})), ...);
    }(typename hashed::StateOf<C>::Bases{});
    std::apply(
        [&](const auto&... entry) {
            const auto add = [](auto& to, auto named) {
                if (named) to.push_back(*named);
            };
            (add(listed.fields, FieldOf(entry)), ...);
            (add(listed.globals, GlobalOf(entry)), ...);
        },
        hashed::StateOf<C>::kEntries);
    return listed;
}

std::vector<ListedClass> AllListed() {
    return []<class... C>(hashed::Types<C...>) {
        return std::vector<ListedClass>{ListOf<C>()...};
    }(hashed::ListedClasses{});
}

// ---- what the compiler lays out ----

std::string ReadText(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string WithoutPrefix(std::string text, std::string_view prefix) {
    if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
    return text;
}

std::string WithoutSuffix(std::string text, std::string_view suffix) {
    if (text.size() >= suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        text.erase(text.size() - suffix.size());
    return text;
}

// "class cX", "struct cX::Y", "union ..." without the keyword.
std::string RecordName(std::string text) {
    for (const char* key : {"class ", "struct ", "union "}) text = WithoutPrefix(text, key);
    return text;
}

// A field without a name, by where it is declared: "union cX::(anonymous at /a/b.h:14:3) " is
// "(anonymous union at /a/b.h:14:3)".
std::string Anonymous(const std::string& type) {
    const size_t space = type.find(' ');
    const size_t at = type.find("(anonymous at ");
    const size_t unnamed = type.find("(unnamed at ");
    const size_t where = at != std::string::npos        ? at + 14
                         : unnamed != std::string::npos ? unnamed + 12
                                                        : 0;
    std::string place = type.substr(where);
    place = WithoutSuffix(WithoutSuffix(place, " "), ")");
    return "(anonymous " + type.substr(0, space) + " at " + place + ")";
}

// A record as clang lays it out: its bases and its fields, in order. A field without a name (an
// anonymous union or struct) is named by its type, as clang writes it.
struct LaidOut {
    std::vector<std::string> bases;
    std::vector<std::string> fields;
    std::map<std::string, size_t> offsets;  // each field's, in bytes from the record's start

    // The fields that start at the offset, as one text.
    std::string FieldsAt(size_t offset) const {
        std::string names;
        for (const auto& [name, at] : offsets)
            if (at == offset) names += (names.empty() ? "" : " and ") + name;
        return names.empty() ? "no field" : names;
    }
};

// The records of clang's layout dump (-fdump-record-layouts) by name, and the probes' classes by
// their place among the listed classes. The lines of a record after its first say " | " and, one
// level in, two spaces: a base ("... (base)", "(primary base)", "(virtual base)"), a field ("type
// name", with an "(empty)" after an empty one) or the record's own vtable pointer; before the bar
// stands the offset from the record's start, of a bit-field with its bits ("68:0-2").
struct Layouts {
    std::map<std::string, LaidOut> records;
    std::map<size_t, std::string> probed;
};

Layouts ReadLayouts(const std::string& dump) {
    Layouts layouts;
    std::istringstream lines(dump);
    LaidOut* record = nullptr;
    bool header = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("*** Dumping AST Record Layout") != std::string::npos) {
            header = true;
            record = nullptr;
            continue;
        }
        const size_t bar = line.find(" | ");
        if (bar == std::string::npos) continue;
        const std::string text = line.substr(bar + 3);
        if (header) {
            header = false;
            const std::string name = RecordName(WithoutSuffix(text, " (empty)"));
            const size_t probe = name.find("StateProbe<");
            if (probe != std::string::npos) {
                const size_t comma = name.find(", ", probe);
                const size_t index = std::stoul(name.substr(probe + 11, comma - probe - 11));
                layouts.probed[index] = RecordName(name.substr(comma + 2, name.size() - comma - 3));
                continue;
            }
            record = &layouts.records[name];
            continue;
        }
        if (record == nullptr || text.compare(0, 2, "  ") != 0 || text[2] == ' ') continue;
        std::string item = WithoutSuffix(text.substr(2), " (empty)");
        if (item.front() == '(' && item.back() == ')') continue;  // the vtable pointer
        bool base = false;
        for (const char* kind : {" (base)", " (primary base)", " (virtual base)"}) {
            if (WithoutSuffix(item, kind) != item) {
                item = WithoutSuffix(item, kind);
                base = true;
            }
        }
        if (base) {
            record->bases.push_back(RecordName(item));
            continue;
        }
        const std::string field =
            item.back() == ' ' ? Anonymous(item) : item.substr(item.rfind(' ') + 1);
        record->fields.push_back(field);
        record->offsets[field] = std::stoul(line.substr(0, bar));
    }
    return layouts;
}

// Each name once, in order.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> Missing(const std::vector<std::string>& from,
                                 const std::vector<std::string>& in) {
    std::vector<std::string> missing;
    const std::vector<std::string> a = Sorted(from), b = Sorted(in);
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    return missing;
}

// What is wrong with a class's list beside the class as the compiler lays it out, each fault a
// sentence that names it and says what to do. bases: the names of the bases the list names.
std::vector<std::string> ListFaults(const std::string& name, const ListedClass& list,
                                    const std::vector<std::string>& bases, const LaidOut& record) {
    std::vector<std::string> faults;
    const std::vector<std::string> listed = list.FieldNames();
    for (const std::string& field : Missing(record.fields, listed)) {
        if (field.rfind("(anonymous ", 0) == 0) {
            faults.push_back(name + " has a member without a name, " + field +
                             ", which no entry of its state list can name: give it a name");
        } else {
            faults.push_back(name + "::" + field +
                             " is not in its class's state list (game/hashed_state.h): hash it, "
                             "or say why the hash leaves it out");
        }
    }
    for (const std::string& field : Missing(listed, record.fields))
        faults.push_back(name + "'s state list names " + field + ", which it has not");
    // An entry's name is its member's: the name a field goes by in the tests' messages and
    // changes is the field its entry reaches.
    std::set<std::string> seen;
    for (const NamedField& field : list.fields) {
        if (!seen.insert(field.name).second)
            faults.push_back(name + "'s state list names " + field.name + " twice");
        const auto laidOut = record.offsets.find(field.name);
        if (!field.offset || laidOut == record.offsets.end() || laidOut->second == *field.offset)
            continue;
        faults.push_back(name + "'s state list has an entry named " + field.name +
                         " whose member is " + record.FieldsAt(*field.offset) +
                         ": name the entry after its member, or give it " + name +
                         "::" + field.name);
    }
    for (const std::string& base : Missing(record.bases, bases)) {
        faults.push_back(name + " derives from " + base +
                         ", which its state list does not name among its bases: give " + base +
                         " a list of its own and name it there");
    }
    for (const std::string& base : Missing(bases, record.bases))
        faults.push_back(name + "'s state list names the base " + base + ", which it has not");
    if (Missing(record.bases, bases).empty() && Missing(bases, record.bases).empty() &&
        bases != record.bases)
        faults.push_back(name + "'s state list names its bases in another order than the class");
    return faults;
}

// Each list names every field its class has, as the compiler lays the class out (whatever the
// form of its declaration: a bit-field, a function pointer, an anonymous union, a field a macro
// declares...), each entry by its own member's name, in no other order than the compiler's would
// matter; its bases are the class's bases, each listed, in the class's order; and it names no
// field the class has not.
TEST(StateHashFieldsTest, EachListNamesTheFieldsAndBasesTheCompilerLaysOut) {
    const Layouts layouts = ReadLayouts(ReadText(TOVRA_STATE_LAYOUTS));
    const std::vector<ListedClass> listed = AllListed();
    ASSERT_EQ(layouts.probed.size(), listed.size())
        << "the layouts made at build time probe other classes than the lists";
    for (const ListedClass& list : listed) {
        const std::string& name = layouts.probed.at(list.index);
        SCOPED_TRACE(name);
        const auto record = layouts.records.find(name);
        ASSERT_NE(record, layouts.records.end()) << "no layout of " << name;
        std::vector<std::string> bases;
        for (size_t base : list.bases) {
            ASSERT_LT(base, listed.size()) << name << "'s state list names a base with no list";
            bases.push_back(layouts.probed.at(base));
        }
        for (const std::string& fault : ListFaults(name, list, bases, record->second))
            ADD_FAILURE() << fault;
    }
}

// A list set beside a layout: each way a list can be wrong is a fault that names it.
TEST(StateHashFieldsTest, AListIsSetBesideItsLayoutFieldByFieldAndBaseByBase) {
    // A class with two bases, two public fields, a private one and an anonymous union.
    const std::string kUnion = "(anonymous union at /src/x.h:9:5)";
    LaidOut laidOut;
    laidOut.bases = {"A", "B"};
    laidOut.fields = {"lives", "spellGauge", kUnion, "m_Told"};
    laidOut.offsets = {{"lives", 8}, {"spellGauge", 12}, {kUnion, 16}, {"m_Told", 24}};
    const ListedClass right{"X", 0, {}, {{"lives", 8}, {"spellGauge", 12}, {"m_Told", {}}}, {}};
    struct Case {
        const char* what;
        std::vector<NamedField> fields;
        std::vector<std::string> bases;
        std::vector<std::string> faults;
    };
    const std::string kUnnamed = "X has a member without a name, " + kUnion +
                                 ", which no entry of its state list can name: give it a name";
    const std::vector<Case> cases = {
        {"right but for the unnamed member", right.fields, {"A", "B"}, {kUnnamed}},
        {"a field left out",
         {{"lives", 8}, {"m_Told", {}}},
         {"A", "B"},
         {kUnnamed,
          "X::spellGauge is not in its class's state list (game/hashed_state.h): hash it, or say "
          "why the hash leaves it out"}},
        {"an entry named after another member",
         {{"lives", 12}, {"spellGauge", 12}, {"m_Told", {}}},
         {"A", "B"},
         {kUnnamed,
          "X's state list has an entry named lives whose member is spellGauge: name the entry "
          "after its member, or give it X::lives"}},
        {"two entries' names swapped",
         {{"lives", 12}, {"spellGauge", 8}, {"m_Told", {}}},
         {"A", "B"},
         {kUnnamed,
          "X's state list has an entry named lives whose member is spellGauge: name the entry "
          "after its member, or give it X::lives",
          "X's state list has an entry named spellGauge whose member is lives: name the entry "
          "after its member, or give it X::spellGauge"}},
        {"a name twice and one the class has not",
         {{"lives", 8}, {"lives", 8}, {"spellGauge", 12}, {"m_Told", {}}, {"gone", {}}},
         {"A", "B"},
         {kUnnamed, "X's state list names gone, which it has not",
          "X's state list names lives twice"}},
        {"a base left out, one it has not, then the order",
         right.fields,
         {"A", "C"},
         {kUnnamed,
          "X derives from B, which its state list does not name among its bases: give B a list "
          "of its own and name it there",
          "X's state list names the base C, which it has not"}},
        {"the bases in another order",
         right.fields,
         {"B", "A"},
         {kUnnamed, "X's state list names its bases in another order than the class"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListedClass list = right;
        list.fields = c.fields;
        EXPECT_EQ(ListFaults("X", list, c.bases, laidOut), c.faults);
    }
}

// The reading of the layouts, on a dump of the forms a declaration can take.
TEST(StateHashFieldsTest, TheLayoutsAreReadAsClangWritesThem) {
    const std::string dump = R"(
*** Dumping AST Record Layout
         0 | struct Base
         0 |   int b1
           | [sizeof=4, dsize=4, align=4,
           |  nvsize=4, nvalign=4]

*** Dumping AST Record Layout
         0 | class C
         0 |   struct Base (primary base)
         0 |     (Base vtable pointer)
         8 |     int b1
        16 |   struct Other (base)
        16 |     double o
        24 |   int (*)(int) fp
        56 |   struct C::(unnamed at a.h:13:3) unnamed
        56 |     int p
        64 |   union C::(anonymous at a.h:14:3) 
        64 |     int u1
    68:0-2 |   unsigned int bits
        72 |   class std::unique_ptr<int[]> up
        72 |     struct std::__uniq_ptr_data<int, struct std::default_delete<int[]>, true, true> _M_t
        80 |   int[4] arr
        88 |   struct Empty e (empty)
           | [sizeof=96, dsize=96, align=8,
           |  nvsize=96, nvalign=8]

*** Dumping AST Record Layout
         0 | struct StateProbe<3, struct hashed::GameGlobals>
         0 |   unsigned char[1] bytes
           | [sizeof=1, dsize=1, align=1,
           |  nvsize=1, nvalign=1]
)";
    const Layouts layouts = ReadLayouts(dump);
    ASSERT_EQ(layouts.records.count("C"), 1u);
    EXPECT_EQ(layouts.records.at("C").bases, (std::vector<std::string>{"Base", "Other"}));
    EXPECT_EQ(layouts.records.at("C").fields,
              (std::vector<std::string>{"fp", "unnamed", "(anonymous union at a.h:14:3)", "bits",
                                        "up", "arr", "e"}));
    EXPECT_EQ(layouts.records.at("Base").fields, std::vector<std::string>{"b1"});
    EXPECT_EQ(layouts.probed, (std::map<size_t, std::string>{{3, "hashed::GameGlobals"}}));
}

// ---- the globals the library defines ----

// The object file a heading of the symbol table names, without its ".o": binutils' nm writes
// "Symbols from libgame.a[zako.cpp.o]:", llvm-nm "Symbols from zako.cpp.o:".
std::string ObjectOfHeading(const std::string& heading) {
    std::string object = WithoutSuffix(heading.substr(std::strlen("Symbols from ")), ":");
    const size_t open = object.find('[');
    if (open != std::string::npos && object.back() == ']')
        object = object.substr(open + 1, object.size() - open - 2);
    return WithoutSuffix(object, ".o");
}

// A demangled name without its ABI tags ("F[abi:cxx11]()::x[abi:cxx11]" is "F()::x"): which
// names carry them is the compiler's choice.
std::string WithoutAbiTags(std::string name) {
    for (size_t tag; (tag = name.find("[abi:")) != std::string::npos;)
        name.erase(tag, name.find(']', tag) + 1 - tag);
    return name;
}

// What the compiler makes beside the game's own globals, as nm lists it: guard variables,
// exception references, and what AddressSanitizer adds, its one-definition markers (gcc's
// __odr_asan.g_X, clang's __odr_asan_gen_g_X) and clang's table of the globals it watches in a
// file (__unnamed_6).
bool MadeByTheCompiler(const std::string& name) {
    for (const char* made : {"guard variable for ", "DW.ref.", "__odr_asan", "__unnamed_"})
        if (name.rfind(made, 0) == 0) return true;
    return false;
}

// The writable objects of the game library's symbol table (nm -C -f sysv, binutils' or llvm's),
// thread-local ones included, named as the lists name them: those of one source file alone (a
// local symbol) carry the file's name first, and one that several files define (an inline
// variable, a unique or weak symbol) is one global. What the compiler makes is none of the game's.
std::vector<std::string> WritableGlobals(const std::string& table) {
    std::set<std::string> names;
    std::istringstream lines(table);
    std::string object;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Symbols from ", 0) == 0) {
            object = ObjectOfHeading(line);
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) {
            const size_t first = cell.find_first_not_of(' ');
            const size_t last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        if (cells.size() < 7 || cells[2].empty()) continue;
        if (cells[3] != "OBJECT" && cells[3] != "TLS") continue;
        const std::string& section = cells[6];
        const bool writable = section.rfind(".data", 0) == 0 || section.rfind(".bss", 0) == 0 ||
                              section.rfind(".tdata", 0) == 0 || section.rfind(".tbss", 0) == 0;
        if (!writable || section.rfind(".data.rel.ro", 0) == 0) continue;
        const std::string name = WithoutAbiTags(cells[0]);
        if (MadeByTheCompiler(name)) continue;
        // nm's lower case is a local symbol but for u (unique global), v and w (weak).
        const char kind = cells[2][0];
        const bool local = std::islower(static_cast<unsigned char>(kind)) != 0 &&
                           std::strchr("uvw", kind) == nullptr;
        const bool ownFile =
            name.find("::") == std::string::npos || name.rfind("(anonymous namespace)::", 0) == 0;
        names.insert(local && ownFile ? object + ": " + name : name);
    }
    return {names.begin(), names.end()};
}

// The symbol table of the game library built beside this test, or the one TOVRA_GAME_SYMBOLS
// names: the test command sets it to those of the libraries it builds with clang and at -O0, which
// define globals of their own (a static the optimiser would fold away, a form one nm alone prints).
std::string GameSymbolsPath() {
    const char* other = std::getenv("TOVRA_GAME_SYMBOLS");
    return other != nullptr && *other != '\0' ? other : TOVRA_GAME_SYMBOLS;
}

// Every writable global the game library defines (its own data, a function's static, a game-wide
// object made on first use) is named in a list, with its change or the reason it has none, and
// no list names one it does not define.
TEST(StateHashFieldsTest, TheListsNameEveryWritableGlobalOfTheGameLibrary) {
    const std::string symbols = GameSymbolsPath();
    SCOPED_TRACE("the game library's symbol table: " + symbols);
    const std::vector<std::string> defined = WritableGlobals(ReadText(symbols.c_str()));
    ASSERT_GT(defined.size(), 30u) << "the game library's symbol table reads as nearly empty";
    std::vector<std::string> named;
    // An entry's name is its object's: no two entries reach one object.
    std::map<const void*, std::string> reached;
    for (const ListedClass& list : AllListed()) {
        for (const NamedGlobal& global : list.globals) {
            named.push_back(global.name);
            if (global.object == nullptr) continue;
            const auto [first, isNew] = reached.emplace(global.object, global.name);
            if (!isNew && first->second != global.name) {
                ADD_FAILURE() << "the state lists' entries " << first->second << " and "
                              << global.name << " reach one object: name each entry after its "
                              << "own global";
            }
        }
    }
    for (const std::string& name : Missing(defined, named)) {
        ADD_FAILURE() << name
                      << " is a writable global of the game library that no state list names "
                         "(game/hashed_state.h): hash it, or say why the hash leaves it out";
    }
    for (const std::string& name : Missing(named, defined))
        ADD_FAILURE() << name << " is named in a state list but not defined by the game library";
    std::vector<std::string> twice = named;
    std::sort(twice.begin(), twice.end());
    for (size_t i = 1; i < twice.size(); ++i)
        EXPECT_NE(twice[i], twice[i - 1]) << twice[i] << " is named twice";
}

// The reading of the symbol table, on lines of the forms it takes.
TEST(StateHashFieldsTest, TheSymbolTableIsReadAsNmWritesIt) {
    const std::string table = R"(
Symbols from libgame.a[a.cpp.o]:

Name                  Value           Class        Type         Size             Line  Section

g_Difficulty        |0000000000000000|   D  |            OBJECT|0000000000000004|     |.data
g_Later             |0000000000000000|   B  |            OBJECT|0000000000000004|     |.bss.g_Later
g_Pointer           |0000000000000000|   D  |            OBJECT|0000000000000008|     |.data.rel.local
kRows               |0000000000000000|   D  |            OBJECT|0000000000000400|     |.data.rel.ro
kText               |0000000000000000|   R  |            OBJECT|0000000000000004|     |.rodata
(anonymous namespace)::g_Round|0000000000000000|   d  |            OBJECT|0000000000000008|     |.data
cX::GetInstance()::instance|0000000000000000|   b  |            OBJECT|0000000000000010|     |.bss
guard variable for cX::GetInstance()::instance|0000000000000000|   b  |            OBJECT|0000000000000008|     |.bss
DW.ref.__gxx_personality_v0|0000000000000000|   V  |            OBJECT|0000000000000008|     |.data.rel.local.DW.ref.__gxx_personality_v0
__odr_asan.g_Difficulty|0000000000000081|   B  |            OBJECT|0000000000000001|     |.bss
Run()               |0000000000000000|   T  |              FUNC|0000000000000010|     |.text

Symbols from libgame.a[b.cpp.o]:

(anonymous namespace)::g_Round|0000000000000000|   b  |            OBJECT|0000000000000008|     |.bss
count               |0000000000000000|   b  |            OBJECT|0000000000000004|     |.bss
g_Tls               |0000000000000000|   B  |               TLS|0000000000000004|     |.tbss
g_TlsSet            |0000000000000000|   D  |               TLS|0000000000000004|     |.tdata
(anonymous namespace)::t_Local|0000000000000000|   b  |               TLS|0000000000000004|     |.tbss
g_Inline            |0000000000000000|   u  |            OBJECT|0000000000000004|     |.data.g_Inline
Walk()::globals     |0000000000000000|   u  |            OBJECT|0000000000000001|     |.bss._ZZ4WalkvE7globals

Symbols from libgame.a[c.cpp.o]:

g_Inline            |0000000000000000|   u  |            OBJECT|0000000000000004|     |.data.g_Inline
)";
    // llvm-nm heads each member with its name alone, and has clang's inline variables weak.
    const std::string llvmTable = R"(
c.cpp.o:


Symbols from c.cpp.o:

Name                  Value           Class        Type         Size             Line  Section
(anonymous namespace)::g_Round|0000000000000008|   d  |            OBJECT|0000000000000004|     |.data
(anonymous namespace)::Tables[abi:cxx11]()::tables[abi:cxx11]|0000000000000000|   b  |            OBJECT|0000000000000020|     |.bss._ZZN12_GLOBAL__N_16TablesB5cxx11EvE6tablesB5cxx11
thread-local wrapper routine for g_Tls|0000000000000000|   W  |              FUNC|0000000000000011|     |.text._ZTW5g_Tls
g_Tls               |0000000000000000|   B  |               TLS|0000000000000004|     |.tbss
g_Inline            |0000000000000000|   V  |            OBJECT|0000000000000004|     |.data.g_Inline
kE                  |0000000000000000|   R  |            OBJECT|0000000000000004|     |.rodata
__odr_asan_gen_g_Difficulty|0000000000000040|   B  |            OBJECT|0000000000000001|     |.bss
__unnamed_6         |00000000000000a0|   d  |            OBJECT|0000000000000100|     |.data

d.cpp.o:


Symbols from d.cpp.o:

Name                  Value           Class        Type         Size             Line  Section
g_Inline            |0000000000000000|   V  |            OBJECT|0000000000000004|     |.data.g_Inline
)";
    EXPECT_EQ(WritableGlobals(table),
              (std::vector<std::string>{"Walk()::globals", "a.cpp: (anonymous namespace)::g_Round",
                                        "b.cpp: (anonymous namespace)::g_Round",
                                        "b.cpp: (anonymous namespace)::t_Local", "b.cpp: count",
                                        "cX::GetInstance()::instance", "g_Difficulty", "g_Inline",
                                        "g_Later", "g_Pointer", "g_Tls", "g_TlsSet"}));
    EXPECT_EQ(
        WritableGlobals(llvmTable),
        (std::vector<std::string>{"c.cpp: (anonymous namespace)::Tables()::tables",
                                  "c.cpp: (anonymous namespace)::g_Round", "g_Inline", "g_Tls"}));
}

// ---- changes ----

// Another value: a flag turns over, a count falls by a third and one more (rises by one from zero
// or below), a real moves by half.
template <class T>
void Nudge(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        value = !value;
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        value = value == 0 ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(static_cast<std::underlying_type_t<T>>(value) + 1);
    } else if constexpr (std::is_floating_point_v<T>) {
        value += 0.5;
    } else if constexpr (std::is_integral_v<T>) {
        value = value > 0 ? static_cast<T>(value - value / 3 - 1) : static_cast<T>(value + 1);
    } else {
        for (auto& element : value) Nudge(element);  // an array
    }
}

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;
// A value, or an array of values.
template <class T>
concept Nudgeable = Scalar<T> ||
    (hashed::RunOf<T>::kRun&& Scalar<typename hashed::RunOf<T>::Element>);

template <class T>
constexpr bool kNoChange = false;

// What Nudge cannot change, each its own way.
void Change(std::string& text) {
    text += "!";
}
void Change(StageRecord*& current) {
    cScoreSystem& score = cScoreSystem::GetInstance();
    current = current == &score.records[0] ? &score.records[1] : &score.records[0];
}
void Change(std::unordered_map<int, ObjExtraList>& lists) {
    lists.clear();
}
// A run that can grow takes one more.
void Change(std::vector<cMasterBase::ObjPtr>& objects) {
    objects.push_back(std::make_shared<cStillObj>());
}
void Change(std::deque<BonusAward>& awards) {
    awards.push_back({5, 1000});
}
void Change(std::vector<std::unique_ptr<cEventBase>>& events) {
    events.push_back(std::make_unique<cStillEvent>());
}
// The fields out of reach, through their classes' own operations.
void ChangeTold(cInputSystem& input, std::string_view name) {
    ASSERT_EQ(name, "m_CountsKept");
    if (input.GetKeptCounts() != nullptr) {
        input.StartNextSection();
    } else {
        input.KeepCountsForNextSection();
    }
}
template <class M>
requires std::is_same_v<M, cBullet> || std::is_same_v<M, cLaser>
void ChangeTold(M& manager, std::string_view name) {
    ASSERT_EQ(name, "m_Erasing");
    if (manager.IsErasing()) {
        manager.StopErase();
    } else {
        manager.StartErase();
    }
}
void ChangeTold(cPShot& manager, std::string_view name) {
    ASSERT_EQ(name, "m_DistanceList");
    manager.ClearDistanceList();
}

// One place the lists reach, with what the walk met there at the change.
struct Place {
    std::string path;
    int instances = 0;
    bool hashedNow = false;  // the hash takes it in one instance at least, as the game stands
};

// The places the lists reach, in the walk's order, and the classes whose lists it walked.
class cPlaceCollector {
public:
    bool Enters(bool) const { return true; }
    template <class R>
    void Record(const hashed::Path&) {
        static_assert(IndexAmong<R>(hashed::ListedClasses{}) < kListedCount,
                      "a class walked with a list but missing from ListedClasses");
        m_Walked.insert(IndexAmong<R>(hashed::ListedClasses{}));
    }
    template <Take, class T, class Taken>
    void Leaf(const hashed::Path& at, T&, const Taken&, bool hashed) {
        Meet(at, hashed);
    }
    template <class Records>
    void Run(const hashed::Path& at, Records&, bool hashed) {
        Meet(at, hashed);
    }
    void Present(const hashed::Path&, bool) {}
    template <Take, class C, class Entry>
    void Told(const hashed::Path& at, C&, const Entry&, bool hashed) {
        Meet(at, hashed);
    }
    void Kept(const hashed::Path&) {}

    const std::vector<Place>& Places() const { return m_Places; }
    const std::set<size_t>& Walked() const { return m_Walked; }

private:
    void Meet(const hashed::Path& at, bool hashed) {
        const std::string path = PathText(at);
        auto found = m_Index.find(path);
        if (found == m_Index.end()) {
            found = m_Index.emplace(path, m_Places.size()).first;
            m_Places.push_back({path});
        }
        Place& place = m_Places[found->second];
        ++place.instances;
        place.hashedNow = place.hashedNow || hashed;
    }

    std::vector<Place> m_Places;
    std::map<std::string, size_t> m_Index;
    std::set<size_t> m_Walked;
};

// Changes one place in every instance the walk meets there. Objects' pictures change together:
// each object takes the picture of the next one of its run that has another.
class cChanger {
public:
    explicit cChanger(std::string path) : m_Path(std::move(path)) {}

    bool Enters(bool) const { return true; }
    template <class R>
    void Record(const hashed::Path&) {}
    template <Take, class T, class Taken>
    void Leaf(const hashed::Path& at, T& value, const Taken&, bool) {
        if (PathText(at) != m_Path) return;
        if constexpr (std::is_same_v<T, cImgData*>) {
            m_Pictures.push_back({m_Run, &value});
        } else if constexpr (Nudgeable<T>) {
            Nudge(value);
        } else if constexpr (requires { Change(value); }) {
            Change(value);
        } else {
            static_assert(kNoChange<T>,
                          "a field of a type no Change() here changes (the type is T below): add "
                          "a Change(T&) beside the others, giving the field another value");
        }
    }
    template <class Records>
    void Run(const hashed::Path& at, Records& run, bool) {
        m_Run = &run;
        if (PathText(at) == m_Path) Change(run);
    }
    void Present(const hashed::Path&, bool) {}
    template <Take, class C, class Entry>
    void Told(const hashed::Path& at, C& owner, const Entry& entry, bool) {
        if constexpr (requires { ChangeTold(owner, entry.name); }) {
            if (PathText(at) == m_Path) ChangeTold(owner, entry.name);
        } else {
            static_assert(kNoChange<C>,
                          "a field out of reach of a class no ChangeTold() here changes (the "
                          "class is C below): add a ChangeTold(C&, std::string_view) beside the "
                          "others, changing the field through the class's own operations");
        }
    }
    void Kept(const hashed::Path&) {}

    void Finish() {
        for (size_t i = 0; i < m_Pictures.size(); ++i) {
            for (size_t j = 1; j < m_Pictures.size(); ++j) {
                const auto& [run, other] = m_Pictures[(i + j) % m_Pictures.size()];
                if (run == m_Pictures[i].first && *other != *m_Pictures[i].second) {
                    *m_Pictures[i].second = *other;
                    break;
                }
            }
        }
    }

private:
    std::string m_Path;
    const void* m_Run = nullptr;
    std::vector<std::pair<const void*, cImgData**>> m_Pictures;
};

void ChangePlace(const std::string& path) {
    cChanger changer(path);
    hashed::WalkGameState(changer);
    changer.Finish();
}

// ---- playing on ----

constexpr int kPlayOn = 400;

// A frame as the main loop runs it for the game: the devices polled, the menus, the game.
void PlayFrame(uint32_t actions) {
    pilot::HoldActions(actions);
    cInputSystem::GetInstance().Poll();
    if (!cMenuSystem::GetInstance().Update()) cGameSystem::GetInstance().Update(false);
}

// A game played on in a process of its own, from where this one stands; what it says comes back
// through a pipe.
class cPlayOn {
public:
    explicit cPlayOn(const std::function<std::vector<uint64_t>()>& body) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const bool started = m_Child.StartBody([&body, &fds] {
            close(fds[0]);
            const std::vector<uint64_t> said = body();
            const char* bytes = reinterpret_cast<const char*>(said.data());
            size_t left = said.size() * sizeof(uint64_t);
            while (left > 0) {
                const ssize_t wrote = write(fds[1], bytes, left);
                if (wrote <= 0) return 4;
                bytes += wrote;
                left -= static_cast<size_t>(wrote);
            }
            return 0;
        });
        close(fds[1]);
        if (started) {
            m_Fd = fds[0];
        } else {
            close(fds[0]);
        }
    }
    // What the child said; empty when it did not end well.
    std::vector<uint64_t> Finish() {
        std::vector<char> bytes;
        char buffer[4096];
        ssize_t got = 0;
        while (m_Fd >= 0 && (got = read(m_Fd, buffer, sizeof(buffer))) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        if (m_Fd < 0) return {};
        close(m_Fd);
        m_Fd = -1;
        if (child::ChildEnd::FromWaitStatus(m_Child.WaitForEnd()).exitCode != 0) return {};
        std::vector<uint64_t> said(bytes.size() / sizeof(uint64_t));
        std::memcpy(said.data(), bytes.data(), said.size() * sizeof(uint64_t));
        return said;
    }

private:
    child::cChildProcess m_Child;
    int m_Fd = -1;
};

// The CPUs this process may run on.
size_t UsableCpus() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof(cpus), &cpus) != 0) return 1;
    return std::max(1, CPU_COUNT(&cpus));
}

// Runs the bodies, as many at a time as the process has CPUs, and gives what each said, in order.
std::vector<std::vector<uint64_t>> PlayEachOn(
    const std::vector<std::function<std::vector<uint64_t>()>>& bodies) {
    const size_t atOnce = UsableCpus();
    std::vector<std::vector<uint64_t>> said(bodies.size());
    std::vector<std::pair<size_t, std::unique_ptr<cPlayOn>>> running;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (running.size() >= atOnce) {
            said[running.front().first] = running.front().second->Finish();
            running.erase(running.begin());
        }
        running.emplace_back(i, std::make_unique<cPlayOn>(bodies[i]));
    }
    for (auto& [index, child] : running) said[index] = child->Finish();
    return said;
}

struct Scenario {
    const char* name;
    PlayMode mode;
    int section;
    int level;
    int changeAt;  // updates played before the change, at most
    bool carefulPilot;
    bool atResultAsked;  // the change comes as the section asks for its result, if sooner
};

void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

class StateHashPlayOnTest : public GameFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadSectionTables();
    }
    void TearDown() override {
        headless::ResetInput();
        GameFixture::TearDown();
    }
};

// The pilot plays the section to the change; the game then plays on from there, once as it was
// and once after each change, with the pilot's keys of the game as it was.
TEST_P(StateHashPlayOnTest, WhatTheHashTakesShowsAtOnceAndWhatItLeavesOutNoLaterUpdateReads) {
    const Scenario& scenario = GetParam();
    SeedRandom(1414);
    cGameSystem& game = cGameSystem::GetInstance();
    game.SetLevel(scenario.level);
    game.params.speedCode = 2;
    game.params.lives = 9;
    ASSERT_TRUE(game.Start(scenario.mode, scenario.section, nullptr, nullptr));
    pilot::cSectionPilot pilot;
    if (scenario.carefulPilot) pilot.PlayCarefully();
    for (int i = 0; i < scenario.changeAt; ++i) {
        PlayFrame(pilot.ChooseActions());
        if (scenario.atResultAsked && cMenuSystem::GetInstance().stageClearPending != 0) break;
    }
    ASSERT_TRUE(cMenuSystem::GetInstance().IsEmpty()) << "the section ended before the change";
    if (scenario.atResultAsked) {
        ASSERT_NE(cMenuSystem::GetInstance().stageClearPending, 0)
            << "the section did not ask for its result";
    }

    // As it was: the hash now, then for each frame the pilot's keys and the hash after it.
    const std::vector<uint64_t> asItWas = cPlayOn([&pilot] {
                                              std::vector<uint64_t> said = {HashGameState()};
                                              for (int i = 0; i < kPlayOn; ++i) {
                                                  const uint32_t actions = pilot.ChooseActions();
                                                  PlayFrame(actions);
                                                  said.push_back(actions);
                                                  said.push_back(HashGameState());
                                              }
                                              return said;
                                          }).Finish();
    ASSERT_EQ(asItWas.size(), 1u + 2u * kPlayOn);
    std::vector<uint32_t> keys;
    std::vector<uint64_t> hashes = {asItWas[0]};
    for (int i = 0; i < kPlayOn; ++i) {
        keys.push_back(static_cast<uint32_t>(asItWas[1 + 2 * i]));
        hashes.push_back(asItWas[2 + 2 * i]);
    }

    cPlaceCollector collector;
    hashed::WalkGameState(collector);
    std::vector<Place> places = {{"(nothing)"}};
    places.insert(places.end(), collector.Places().begin(), collector.Places().end());
    std::vector<std::function<std::vector<uint64_t>()>> bodies;
    for (size_t p = 0; p < places.size(); ++p) {
        bodies.push_back([&places, p, &keys, &hashes] {
            if (p > 0) ChangePlace(places[p].path);
            std::vector<uint64_t> said = {HashGameState()};
            if (said[0] != hashes[0]) return said;
            for (const uint32_t actions : keys) {
                PlayFrame(actions);
                said.push_back(HashGameState());
            }
            return said;
        });
    }
    const std::vector<std::vector<uint64_t>> played = PlayEachOn(bodies);

    // The same keys give the same game: the test itself holds.
    ASSERT_EQ(played[0], hashes);
    for (size_t p = 1; p < places.size(); ++p) {
        const Place& place = places[p];
        const std::vector<uint64_t>& after = played[p];
        if (after.empty()) {
            ADD_FAILURE() << place.path << ": the game did not play on after the change";
            continue;
        }
        if (after[0] != hashes[0]) continue;  // the hash sees it at once
        EXPECT_FALSE(place.hashedNow)
            << place.path << ": the hash takes it, but its change did not show";
        for (size_t i = 1; i < after.size(); ++i) {
            if (after[i] != hashes[i]) {
                ADD_FAILURE() << place.path << ": left out of the hash, and read by an update: "
                              << "the hashes part " << i << " updates later";
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, StateHashPlayOnTest,
    ::testing::Values(
        // Enemies, bullets, items and effects in the air, an award's banner and fever running.
        Scenario{"Session1", PlayMode::Practice, SectionSession1, 1, 1400, false, false},
        // The section asks for its result, which comes up over the game.
        Scenario{"Session1End", PlayMode::Practice, SectionSession1, 1, 7700, false, false},
        // The result asked for and not yet up: the next frame's menus bring it up from what was
        // asked (the section, the route).
        Scenario{"Session1ResultAsked", PlayMode::Practice, SectionSession1, 1, 12000, false, true},
        Scenario{"Session3Lunatic", PlayMode::Practice, SectionSession3, 2, 1500, false, false},
        // A spell card running.
        Scenario{"Boss1Spell", PlayMode::Practice, SectionBoss1, 1, 3500, false, false},
        // The clouds that give way to space.
        Scenario{"Boss2", PlayMode::Practice, SectionBoss2, 1, 2600, false, false},
        // Lasers by the hundred.
        Scenario{"Boss3Lunatic", PlayMode::Practice, SectionBoss3, 2, 1400, false, false},
        // The play area widened to the whole screen.
        Scenario{"ExtraWidened", PlayMode::Extra, SectionExtra, 3, 7700, true, false}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// ---- the walk at a moment that holds everything ----

// A practice of Session1 some updates in, with what counts only at times: a card running, a banner
// and an award, the counts kept for the next section, an object waiting to join, an event more.
class StateHashWalkTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadSectionTables();
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(PlayMode::Practice, SectionSession1, nullptr, nullptr));
        for (int i = 0; i < 240; ++i) RunFrame();
        cScoreSystem& score = cScoreSystem::GetInstance();
        score.spellActive = 1;
        score.spellIndex = 2;
        cGameBonus& bonus = cGameBonus::GetInstance();
        bonus.awards.push_back({5, 1000});
        bonus.bannerFrame = 7;
        bonus.bannerKind = 5;
        bonus.bannerCount = 1;
        bonus.bannerAmount = 1000;
        cInputSystem::GetInstance().KeepCountsForNextSection();
        cEffect::GetInstance().pending.push_back(std::make_shared<cStillObj>());
        cGameEvent::GetInstance().events.push_back(std::make_unique<cStillEvent>());
        hashed::WalkGameState(m_Collector);
    }

    cPlaceCollector m_Collector;
};

// Every listed class is walked from the top: a list no walk reaches would have its fields neither
// hashed nor changed.
TEST_F(StateHashWalkTest, TheWalkReachesEveryListedClass) {
    for (const ListedClass& list : AllListed()) {
        EXPECT_EQ(m_Collector.Walked().count(list.index), 1u)
            << "the walk never reaches the list of " << list.name
            << ": walk it from WalkGameState (game/hashed_state.h), or from a listed class that "
               "holds it";
    }
}

// Every place the hash takes as the game stands changes it, each changed in a game of its own.
TEST_F(StateHashWalkTest, EveryPlaceTheHashTakesChangesIt) {
    const uint64_t before = HashGameState();
    std::vector<Place> taken;
    for (const Place& place : m_Collector.Places())
        if (place.hashedNow) taken.push_back(place);
    ASSERT_GT(taken.size(), 100u);
    std::vector<std::function<std::vector<uint64_t>()>> bodies;
    for (const Place& place : taken) {
        bodies.push_back([&place] {
            ChangePlace(place.path);
            return std::vector<uint64_t>{HashGameState()};
        });
    }
    const std::vector<std::vector<uint64_t>> hashes = PlayEachOn(bodies);
    for (size_t i = 0; i < taken.size(); ++i) {
        ASSERT_EQ(hashes[i].size(), 1u) << taken[i].path << ": the change did not end well";
        EXPECT_NE(hashes[i][0], before) << taken[i].path << ": taken, yet its change did not show";
    }
}

}  // namespace
