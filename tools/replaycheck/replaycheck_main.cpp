// replaycheck: plays a replay file headless and prints the state hash every 60 game updates and
// every 60 stage frames of each section, how each section and its result ended, and at the end
// the hash and the score; or records a game with a fixed scripted input, printing the same
// report, and stores it as a replay file. Builds that play the same replay must print the same
// report. The program runs as it runs for a player, a pass of its main loop each displayed frame,
// and its games start as its start screens start them, so the checker's verdict is the program's.
//
//   replaycheck play <replay> [--section S] [--updates N] [--data FOLDER]
//   replaycheck record <replay> [--mode M] [--section S] [--level L] [--shot T] [--spell T]
//                      [--speed V] [--lives N] [--cap C] [--pilot 0|1|2|3] [--seed N]
//                      [--sections K] [--updates N] [--data FOLDER]
//
// --data names a game folder (one holding data/); the default is this build's run folder. A
// playback starts as the replay's detail screen starts it, and --section is the section chosen
// there for a full game (1, Session1, unless given); the screen's refusals are the checker's.
// --updates bounds each section (sections that never end stop there); a playback needs the bound
// its recording had. A game starts with the stock its start screen gives: --lives is a practice's,
// 0 to 9 (2 unless given) as the practice screen offers; --cap the life cap code of a full game,
// 0 to 4 (4, the cap of 9 lives, unless given), as the player select offers it once the "Life Cap
// Setting." is on, which the checker then turns on; a full game's lives and the Extra's stock
// follow from the player select, as for a player. --pilot 1 plays with the test pilot, which looks
// at the screen and dodges, instead of the fixed key pattern: the two together live through a whole
// section. --pilot 2 flies it carefully, as the Extra needs, which gives no spare ship; --pilot 3
// plays bosses for their spell cards. --speed is the ship's speed code, 0 to 4, as the player
// select offers. --seed seeds the generator the game's own seed is drawn from as the game starts.
// Exit status 0, 1 when the replay or the data cannot be used, the report cannot be written whole
// or a recording cannot be written (an output it cannot write is found before the game is played,
// and one it writes over stays as it was until the new one is whole), 2 for bad arguments. SIGINT,
// SIGTERM, SIGHUP and SIGPIPE stop a run at its next frame; it removes its scratch folder and ends
// by the signal, the recording written or not as end_signals.h says.
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "core/input_system.h"
#include "core/system_conf.h"
#include "end_signals.h"
#include "game/game_control.h"
#include "game/game_system.h"
#include "game/replay_file.h"
#include "game/replay_format.h"
#include "game/stage_work.h"
#include "headless_program.h"
#include "menus/menu_title_practice.h"
#include "menus/menu_title_replay_select.h"
#include "platform/common/whole_file.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "replay_run.h"
#include "scratch_game_folder.h"
#include "section_pilot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSlot = 0;
constexpr int kExitReplayUnusable = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: replaycheck play <replay> [--section S] [--updates N] [--data FOLDER]\n"
    "       replaycheck record <replay> [--mode M] [--section S] [--level L] [--shot T]\n"
    "                          [--spell T] [--speed V] [--lives N] [--cap C]\n"
    "                          [--pilot 0|1|2|3] [--seed N] [--sections K] [--updates N]\n"
    "                          [--data FOLDER]\n";

struct Options {
    std::string command;
    std::string replay;
    std::string data = TOVRA_RUN_DIR;
    // Half an hour of play: longer than any section.
    int updates = 108000;
    // record only
    int mode = 1;
    int section = 1;
    int level = 1;
    int shot = 0;
    int spell = 0;
    int speed = PlayParams{}.speedCode;
    // Each start screen's own choice of stock, where given.
    std::optional<int> lives;
    std::optional<int> cap;
    int pilot = 0;
    int seed = 2718;
    int sections = 1;
};

// What Record and Play return once an end signal was noted: never seen, as main then ends by the
// signal.
constexpr int kExitInterrupted = 1;

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "replaycheck: %s\n", message.c_str());
    return status;
}

// A message with its numbers filled in, as printf fills them.
[[gnu::format(printf, 1, 2)]] std::string Message(const char* format, ...) {
    char text[512];
    va_list numbers;
    va_start(numbers, format);
    std::vsnprintf(text, sizeof text, format, numbers);
    va_end(numbers);
    return text;
}

bool ParseInt(const char* text, int* value) {
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || parsed < -2147483647L || parsed > 2147483647L)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

// false with a message on stderr for anything it cannot take.
bool ParseArguments(int argc, char** argv, Options* options) {
    if (argc < 3) return false;
    options->command = argv[1];
    options->replay = argv[2];
    const bool record = options->command == "record";
    if (!record && options->command != "play") return false;
    const std::map<std::string, int*> numbers = {
        {"--updates", &options->updates}, {"--mode", &options->mode},
        {"--section", &options->section}, {"--level", &options->level},
        {"--shot", &options->shot},       {"--spell", &options->spell},
        {"--seed", &options->seed},       {"--sections", &options->sections},
        {"--pilot", &options->pilot},     {"--speed", &options->speed},
    };
    const std::map<std::string, std::optional<int>*> stock = {
        {"--lives", &options->lives},
        {"--cap", &options->cap},
    };
    for (int i = 3; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "replaycheck: %s needs a value\n", name.c_str());
            return false;
        }
        if (name == "--data") {
            options->data = argv[i + 1];
            continue;
        }
        const auto found = numbers.find(name);
        const auto stockFound = stock.find(name);
        const bool known = found != numbers.end() || stockFound != stock.end();
        if (!known || (!record && name != "--updates" && name != "--section")) {
            std::fprintf(stderr, "replaycheck: unknown option %s\n", name.c_str());
            return false;
        }
        int value = 0;
        if (!ParseInt(argv[i + 1], &value)) {
            std::fprintf(stderr, "replaycheck: %s takes a whole number\n", name.c_str());
            return false;
        }
        if (found != numbers.end()) {
            *found->second = value;
        } else {
            *stockFound->second = value;
        }
    }
    if (options->updates < 1 || options->sections < 1) {
        std::fprintf(stderr, "replaycheck: --updates and --sections must be at least 1\n");
        return false;
    }
    return true;
}

// Whether a replay of the game keeps the section's log: a full game keeps sections 1..7, any
// other game only its own.
bool ReplayKeeps(const PlayParams& params, int section) {
    for (int kept : GetReplaySections(params))
        if (kept == section) return true;
    return false;
}

bool StartHeadless(const Options& options, cScratchGameFolder* folder) {
    std::string error;
    if (StartHeadlessProgram(options.data, folder, &error)) return true;
    Fail(error, kExitReplayUnusable);
    return false;
}

bool ReadFileBytes(const fs::path& path, std::string* bytes) {
    std::ifstream file(path, std::ios::binary);
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return file.good() || file.eof();
}

// Why the game's last save failed, as its log says it (": cannot write ..."), or nothing.
std::string LoggedSaveFailure(const cScratchGameFolder& folder) {
    std::string log;
    if (!ReadFileBytes(fs::path(folder.Path()) / "Log.txt", &log)) return {};
    const size_t at = log.rfind("cannot write ");
    if (at == std::string::npos) return {};
    return ": " + log.substr(at, log.find('\n', at) - at);
}

// Scripted play: the directions change every 13 frames, shot is held in bursts, spell tapped.
void HoldKeysForFrame(int frame) {
    const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    headless::ReleaseAllKeys();
    const int direction = (frame / 13) % 6;  // 4 and 5: no direction
    if (direction < 4) headless::SetKeyHeld(keys.keyCode[direction], true);
    if ((frame / 40) % 3 != 2) headless::SetKeyHeld(keys.keyCode[kActionShot], true);
    if (frame % 97 == 50) headless::SetKeyHeld(keys.keyCode[kActionSpell], true);
}

int Record(const Options& options) {
    // The game as its replay names it: from its first section to the last one wanted. It must be
    // one the replay screens play back, which is what the start screens start.
    PlayParams chosen;
    chosen.mode = static_cast<PlayMode>(options.mode);
    chosen.level = options.level;
    chosen.firstSection = options.section;
    chosen.section = static_cast<int>(
        std::min<int64_t>(int64_t{options.section} + options.sections - 1, INT32_MAX));
    chosen.speedCode = options.speed;
    chosen.shotType = options.shot;
    chosen.spellType = options.spell;
    if (!IsPlayableReplay(chosen)) {
        return Fail(Message("no start screen starts that game: a full game (--mode 0) from "
                            "Session1 (--section %d) for at most %d sections, a practice "
                            "(--mode 1) of one of sections %d to %d, each on levels 0 to 2, or "
                            "the Extra (--mode 2 --section %d --level 3); speed 0 to 4, shot and "
                            "spell 0 to 2",
                            SectionSession1, SectionFinal - SectionSession1 + 1, SectionSession1,
                            SectionFinal, SectionExtra),
                    kExitUsage);
    }
    // Each start screen offers its own choice of stock: the practice screen the lives, the player
    // select a full game's cap. The Extra's shows no cap and holds the one it opens on without
    // player defaults, the last.
    const bool practice = chosen.mode == PlayMode::Practice;
    const bool foreignChoice = (options.lives.has_value() && !practice) ||
                               (options.cap.has_value() && chosen.mode != PlayMode::FullGame);
    const int stockChoice = practice ? options.lives.value_or(PracticeChoices{}.lives)
                                     : options.cap.value_or(kLastLifeCapChoice);
    if (foreignChoice || !IsOfferedStockChoice(chosen.mode, stockChoice)) {
        return Fail(Message("no start screen starts that game: a practice starts with the lives "
                            "chosen (--lives 0 to %d), a full game with the cap chosen "
                            "(--cap 0 to %d) and the lives it gives, the Extra with what the "
                            "player select gives it",
                            kMostPracticeLives, kLastLifeCapChoice),
                    kExitUsage);
    }
    if (options.pilot < 0 || options.pilot > 3)
        return Fail("--pilot takes 0, 1, 2 or 3", kExitUsage);

    // Before the game, not after a long recording: an output that cannot be written.
    const fs::path out = fs::absolute(options.replay);
    std::string error;
    if (!ProbeWholeFile(out.string(), &error)) return Fail(error, kExitReplayUnusable);
    cScratchGameFolder folder;
    if (!StartHeadless(options, &folder)) return kExitReplayUnusable;
    if (GetEndSignal() != 0) return kExitInterrupted;

    // The player select offers the cap's row only with this setting on: a player turns it on to
    // choose a cap, and the game keeps it with the other settings.
    if (options.cap.has_value()) cSystemConf::GetInstance().values[kSettingLifeCapSetting] = 1;

    // As the start screens start a game.
    const StartStock stock = GetStartStock(chosen.mode, stockChoice);
    SeedRandom(options.seed);
    MenuGameStart start;
    start.mode = chosen.mode;
    start.section = options.section;
    start.level = options.level;
    start.speedCode = options.speed;
    start.shotType = options.shot;
    start.spellType = options.spell;
    start.lives = stock.lives;
    start.lifeCapCode = stock.lifeCapCode;
    if (!StartAsStartScreenDoes(start)) return Fail("the game does not start", kExitReplayUnusable);

    int played = 0;
    cReplayRun run(options.updates, stdout);
    pilot::cSectionPilot pilot;
    if (options.pilot == 2) pilot.PlayCarefully();
    pilot.captureSpells = options.pilot == 3;
    const cReplayRun::FrameInput input = [&](int frame) {
        if (options.pilot != 0) {
            pilot.HoldKeys();
        } else {
            HoldKeysForFrame(frame);
        }
    };
    run.Run(input, [&](int) { return ++played < options.sections; });
    headless::ReleaseAllKeys();
    if (GetEndSignal() != 0) return kExitInterrupted;

    if (WriteReplay(kSlot, "replaycheck") != kReplayOk)
        return Fail("the game cannot be stored as a replay" + LoggedSaveFailure(folder),
                    kExitReplayUnusable);
    const fs::path written = fs::path(folder.Path()) / "Replay" / "ora_Rep00.vorn";
    std::string bytes;
    if (!ReadFileBytes(written, &bytes))
        return Fail("cannot read the recording back from " + written.string(), kExitReplayUnusable);
    // Whole or not at all: a full disk or a signal leaves a file that was there as it was.
    if (!WriteWholeFile(out.string(), bytes, &error, EndSignalBeforeRename))
        return Fail(error, kExitReplayUnusable);
    return 0;
}

int Play(const Options& options) {
    // The detail screen's cursor runs over these.
    if (options.section < SectionSession1 ||
        options.section > cMenu_TitleReplayDetail::kLastStartSection) {
        return Fail(Message("--section of a playback is a full game's starting section, %d to %d",
                            SectionSession1, cMenu_TitleReplayDetail::kLastStartSection),
                    kExitUsage);
    }
    const fs::path replay = fs::absolute(options.replay);
    std::error_code failed;
    if (!fs::is_regular_file(replay, failed))
        return Fail("cannot open the replay " + options.replay, kExitReplayUnusable);
    cScratchGameFolder folder;
    if (!StartHeadless(options, &folder)) return kExitReplayUnusable;
    if (GetEndSignal() != 0) return kExitInterrupted;
    const fs::path link = fs::path(folder.Path()) / "Replay" / "ora_Rep00.vorn";
    fs::create_symlink(replay, link, failed);
    if (failed) {
        return Fail("cannot link the replay " + replay.string() + " as " + link.string() + ": " +
                        failed.message(),
                    kExitReplayUnusable);
    }

    // Refused as the replay screens refuse it.
    switch (StartPlaybackAsDetailScreenDoes(kSlot, options.section)) {
        case PlaybackStart::Started:
            break;
        case PlaybackStart::CannotOpen:
            return Fail("cannot open the replay " + options.replay, kExitReplayUnusable);
        case PlaybackStart::Invalid:
            return Fail(options.replay + " is not a valid replay (damaged or of another kind)",
                        kExitReplayUnusable);
        case PlaybackStart::Refused:
            return Fail("the replay screen does not start " + options.replay + " from section " +
                            std::to_string(options.section),
                        kExitReplayUnusable);
    }
    const cInputSystem& input = cInputSystem::GetInstance();
    const cGameSystem& game = cGameSystem::GetInstance();

    // The sections the recorded game reached: each has an entry at its frame 0.
    const auto reached = [&](int section) {
        if (!ReplayKeeps(game.params, section + 1)) return false;
        const auto& log = input.logs[static_cast<size_t>(section + 1)];
        return !log.empty() && log.front().frame != kInputLogEndFrame;
    };
    cReplayRun run(options.updates, stdout);
    run.Run(nullptr, reached);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    InstallEndSignalHandlers();
    IgnoreFileSizeSignal();
    Options options;
    if (!ParseArguments(argc, argv, &options)) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // Record and Play have removed their scratch folder by the time they return; a signal noted
    // meanwhile ends the process only then, with the report as far as it went.
    const int status = options.command == "record" ? Record(options) : Play(options);
    const bool reported = std::fflush(stdout) == 0 && !std::ferror(stdout);
    RaiseEndSignal();
    // A report cut short (a full disk, the file-size limit) is no verdict.
    if (!reported) {
        std::fputs("replaycheck: the report could not be written whole\n", stderr);
        return status == 0 ? kExitReplayUnusable : status;
    }
    return status;
}
