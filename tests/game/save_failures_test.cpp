// The game's saves when the disk will not take them: the settings, the keys and the play data at
// exit (the play data's backup as it loads) and a replay, each written into a folder closed to
// writing. Every earlier file stays byte for byte with nothing beside it, the log says which file
// was kept and why, and the game goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "core/input_system.h"
#include "core/system_conf.h"
#include "game/play_data.h"
#include "game/replay_file.h"
#include "game_fixture.h"
#include "platform/kit.h"
#include "support/file_failures.h"
#include "support/test_support.h"

namespace {

constexpr int kSlot = 3;

class SaveFailuresTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_Folder.MakeFolder("Save");
        m_Folder.MakeFolder("Replay");
        PlayParams& params = cGameSystem::GetInstance().params;
        params = PlayParams{};
        params.mode = PlayMode::Practice;
        params.level = 1;
        params.section = 2;
        params.firstSection = 2;
        params.seed = 4242;
        params.settings = DefaultSystemConf();
        cInputSystem::GetInstance().ClearReplayLog();
        cInputSystem::GetInstance().logs[2] = {{0, 0}};
    }

    // Every save the game makes, as it makes them.
    static bool SaveEverything() {
        { cSystemConf settings; }
        { cInputSystem keys; }
        { cPlayData data; }
        return WriteReplay(kSlot, "SAVED") == kReplayOk;
    }

    testsupport::cTempFolder m_Folder;
    testsupport::cScopedCurrentFolder m_Current{m_Folder.Path()};
};

TEST_F(SaveFailuresTest, EachSaveThatFailsKeepsItsEarlierFileAndSaysWhyInTheLog) {
    ASSERT_TRUE(SaveEverything());
    const char* const kFiles[] = {"Save/System.vorn", "Save/Key.vorn", "Save/PlayData.vorn",
                                  "Save/PlayData_old.vorn", "Replay/ora_Rep03.vorn"};
    std::vector<std::vector<uint8_t>> before;
    for (const char* file : kFiles) {
        before.push_back(testsupport::ReadFileBytesOrEmpty(m_Folder.File(file)));
        ASSERT_FALSE(before.back().empty()) << file;
    }

    const child::ChildWord end = child::RunInChildSaying([&]() -> std::string {
        chmod(m_Folder.File("Save").c_str(), 0555);
        chmod(m_Folder.File("Replay").c_str(), 0555);
        const std::string given = testsupport::GiveUpPermissionOverride();
        if (!given.empty()) return given;
        SetLogFileEnabled(1);
        cPlayData::GetInstance().playTime = 12345;  // something new to save
        return SaveEverything() ? "the replay was saved" : "";
    });
    chmod(m_Folder.File("Save").c_str(), 0755);
    chmod(m_Folder.File("Replay").c_str(), 0755);
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");

    const std::vector<uint8_t> logBytes =
        testsupport::ReadFileBytesOrEmpty(m_Folder.File("Log.txt"));
    const std::string log(logBytes.begin(), logBytes.end());
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        const std::string file = kFiles[i];
        SCOPED_TRACE(file);
        EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(m_Folder.File(file)), before[i]);
        const std::string name = file.substr(file.find('/') + 1);
        EXPECT_NE(log.find("cannot write " + file + ": making a file beside it (." + name +
                           ".XXXXXX): Permission denied; " + file + " is as it was\n"),
                  std::string::npos)
            << log;
    }
    EXPECT_EQ(testsupport::FolderNames(m_Folder.File("Save")),
              (std::vector<std::string>{"Key.vorn", "PlayData.vorn", "PlayData_old.vorn",
                                        "System.vorn"}));
    EXPECT_EQ(testsupport::FolderNames(m_Folder.File("Replay")),
              std::vector<std::string>{"ora_Rep03.vorn"});
}

}  // namespace
