// The include graph of src/ follows the floors of the game's map: a file includes its own floor
// and the floors below, never above. game/ holds two floors: the records below the families and
// the conductor above them. Among the families only the includes listed below are allowed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

enum Floor { Platform, Archive, Core, Records, Families, Conductor, App, Unknown };

// The conductor's files in game/; everything else there is a record.
const std::set<std::string> kConductorStems = {"game_system", "hashed_state", "object_managers",
                                               "stage_system", "state_hash"};

// Family to the other families it may include. Section scripts (enemies/) open events and lay
// backgrounds; bosses are enemies, fire from the objects and hold their backgrounds and cut-ins,
// and define the enemy manager's boss adders, so that the enemies never reach up to them; events
// (the tutorial) drive the player, targets and bullets; screens show the player and the
// background. Objects and backgrounds stand alone.
const std::map<std::string, std::set<std::string>> kFamilyIncludes = {
    {"objects", {}},
    {"background", {}},
    {"events", {"objects", "enemies", "background"}},
    {"enemies", {"objects", "events", "background"}},
    {"bosses", {"objects", "enemies", "events", "background"}},
    {"menus", {"objects", "events", "background"}},
};

struct Place {
    Floor floor = Unknown;
    std::string folder;
};

// Where a path relative to src/ ("game/menu_system.cpp") sits.
Place PlaceOf(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string folder = p.begin()->string();
    if (folder == "platform") return {Platform, folder};
    if (folder == "archive") return {Archive, folder};
    if (folder == "core") return {Core, folder};
    if (folder == "app") return {App, folder};
    if (folder == "game") {
        return {kConductorStems.count(p.stem().string()) != 0 ? Conductor : Records, folder};
    }
    if (kFamilyIncludes.count(folder) != 0) return {Families, folder};
    return {Unknown, folder};
}

const char* FloorName(Floor floor) {
    static const char* const kNames[] = {"platform", "archive",   "core", "records",
                                         "families", "conductor", "app",  "no floor"};
    return kNames[floor];
}

// Empty when the file may include the other; otherwise why not.
std::string JudgeInclude(const std::string& file, const std::string& included) {
    const Place from = PlaceOf(file);
    const Place to = PlaceOf(included);
    if (from.floor == Unknown) return "the folder " + from.folder + " has no floor";
    if (to.floor == Unknown) return "the folder " + to.folder + " has no floor";
    if (to.floor > from.floor) {
        return std::string("reaches up from ") + FloorName(from.floor) + " to " +
               FloorName(to.floor);
    }
    if (from.floor == Families && to.floor == Families && from.folder != to.folder &&
        kFamilyIncludes.at(from.folder).count(to.folder) == 0) {
        return "family " + from.folder + " may not include family " + to.folder;
    }
    return {};
}

// The quoted includes of a file that name a folder ("core/obj_base.h"); includes of a file
// beside it name none and stay on its floor.
std::vector<std::string> QuotedIncludes(const std::filesystem::path& file) {
    std::vector<std::string> includes;
    std::ifstream in(file);
    std::string line;
    const std::string directive = "#include \"";
    while (std::getline(in, line)) {
        const size_t at = line.find(directive);
        if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
        const size_t begin = at + directive.size();
        const size_t end = line.find('"', begin);
        if (end == std::string::npos) continue;
        const std::string name = line.substr(begin, end - begin);
        if (name.find('/') != std::string::npos) includes.push_back(name);
    }
    return includes;
}

TEST(IncludeLayersTest, JudgesIncludesByFloorAndFamily) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"game/menu_system.cpp", "menus/menu_title.h", false},
        {"game/menu_system.cpp", "objects/player.h", false},
        {"game/score_system.cpp", "game/game_system.h", false},
        {"game/play_data.h", "game/stage_system.h", false},
        {"objects/player.cpp", "game/game_system.h", false},
        {"objects/bullet.cpp", "enemies/zako.h", false},
        {"enemies/session1_script.cpp", "game/stage_system.h", false},
        {"menus/menu_title.cpp", "enemies/zako.h", false},
        {"core/obj_base.cpp", "game/score_system.h", false},
        {"platform/common/files.cpp", "archive/archive_reader.h", false},
        {"archive/archive_reader.cpp", "core/save_file.h", false},
        {"enemies/zako.cpp", "bosses/boss_obj_01.h", false},
        {"bosses/boss_obj_01.cpp", "enemies/zako.h", true},
        {"game/stage_system.cpp", "bosses/boss_section_scripts.h", true},
        {"enemies/session1_script.cpp", "events/event_stage.h", true},
        {"enemies/session1_script.cpp", "background/background.h", true},
        {"enemies/session1_script.cpp", "game/stage_work.h", true},
        {"objects/player.cpp", "game/game_control.h", true},
        {"menus/menu_title.cpp", "game/menu_factories.h", true},
        {"game/menu_system.cpp", "game/score_system.h", true},
        {"game/game_system.cpp", "objects/player.h", true},
        {"game/stage_system.cpp", "enemies/section_scripts.h", true},
        {"app/program.cpp", "game/game_system.h", true},
        {"archive/archive_reader.cpp", "platform/kit.h", true},
        {"tools/x.cpp", "core/obj_base.h", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeInclude(c.file, c.included).empty(), c.allowed)
            << c.file << " -> " << c.included;
    }
}

TEST(IncludeLayersTest, SourcesIncludeOnlyTheirFloorAndBelow) {
    const std::filesystem::path src = std::filesystem::path(TOVRA_SOURCE_DIR) / "src";
    ASSERT_TRUE(std::filesystem::is_directory(src));
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        for (const std::string& included : QuotedIncludes(entry.path())) {
            const std::string why = JudgeInclude(file, included);
            if (!why.empty()) faults.push_back(file + " includes " + included + ": " + why);
        }
    }
    EXPECT_GT(files, 0);
    std::string report;
    for (const std::string& fault : faults) report += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << "includes against the layers:" << report;
}

}  // namespace
