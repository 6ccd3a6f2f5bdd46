// The generated event table: every picture the Session1 opening, the fever banner, the boss
// overlay, the Session2 opening and warning and the boss events draw is there, cut as they
// address it and as large as they place it.
#include <gtest/gtest.h>

#include "support/image_keys.h"
#include "support/test_support.h"

namespace {

TEST(EventEntriesTest, EveryDrawnKeyIsThereCutAndSizedAsItsEventUsesIt) {
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    testsupport::ExpectImageKeys(
        "data/img/System/System_GameEvent.csv",
        {
            {"Stage1_Light", 1, 0, 0},
            // Drawn about its point (256, 32).
            {"Stage1_Session1", 1, 512, 64},
            {"Stage1_Session1-1", 1, 512, 64},
            {"Stage1_Str1", 1, 0, 0},
            {"Stage1_Str1-1", 1, 0, 0},
            {"Stage1_Str2", 1, 0, 0},
            {"Stage1_Str2-1", 1, 0, 0},
            // The wipe copies a 500 x 500 region of it.
            {"Stage1_Ora", 1, 500, 500},
            {"Stage1_AreYouReady", 3, 0, 0},
            {"Stage1_Fever", 1, 0, 0},
            {"KeepTheFever", 1, 0, 0},
            {"KeepTheFever-1", 1, 0, 0},
            {"NeverEnd", 1, 0, 0},
            {"NeverEnd-1", 1, 0, 0},
            // A play area's worth, flickering through four variants.
            {"IntLine", 4, 450, 600},
            // The Session2 opening and the cloud warning; the panel's two pictures are drawn about
            // their middles, (192, 320) and (256, 64).
            {"St2_StartStr", 1, 0, 0},
            {"St3_StartStr", 1, 0, 0},
            {"St2_WarningGrad", 1, 0, 0},
            {"St2_WarningBar", 1, 0, 0},
            {"St2_WarningStr", 1, 0, 0},
            {"St2_WarningStrB", 1, 0, 0},
            {"St2_Ring", 1, 0, 0},
            {"St2_RingB", 1, 0, 0},
            {"St2_OraRing", 1, 0, 0},
            {"St2_OraRingB", 1, 0, 0},
            {"St2_CloudBar", 1, 384, 640},
            {"St2_CloudStr", 1, 512, 128},
            {"St2_CloudIcon", 1, 0, 0},
            {"St2_CloudIcon2", 1, 0, 0},
            {"St2_CloudCursor", 1, 0, 0},
            {"St2_CloudLine1", 1, 0, 0},
            {"St2_CloudLine2", 1, 0, 0},
            {"St2_StrOraSys", 1, 0, 0},
            {"St2_AreYou", 1, 0, 0},
            // The boss events. Cut-ins are pinned by (375, 500) or (512, 512) and end just past
            // their figures; the final opening's title row is drawn about (1024, 64), its words
            // about (256, 64), the last-spell title about (256, 32).
            {"Belika", 1, 750, 880},
            {"Belika_Smile", 1, 0, 0},
            {"Belika_Spell", 1, 450, 48, 3},
            {"Belika_Name", 1, 0, 0, 6},
            {"Belika_Name2", 1, 0, 0, 6},
            {"Boss2_FenCutin", 1, 750, 880},
            {"Boss2_FenSmile", 1, 0, 0},
            {"Boss2_FenSpell", 1, 450, 48, 4},
            {"Boss2_FenName", 1, 0, 0},
            // The bands repeat every 800.
            {"Boss2_FenCaution", 1, 800, 48},
            {"Boss2_FenCautionB", 1, 800, 48},
            {"Boss2_FenCautionMark", 1, 0, 0},
            {"Boss2_FenCautionMarkB", 1, 0, 0},
            {"Cutin_Tamsin", 1, 736, 880},
            {"Cutin_TamsinF", 1, 736, 880},
            {"Cutin_Odessa", 1, 736, 880},
            {"Cutin_OdessaF", 1, 736, 880},
            {"Cutin_Kerris", 1, 736, 880},
            {"Cutin_KerrisF", 1, 736, 880},
            {"Boss3_Spell", 1, 450, 48, 5},
            {"Boss3_Text", 1, 0, 0, 3},
            {"Boss3_TextF", 1, 0, 0, 3},
            {"Boss3_VellstrandName", 1, 0, 0, 4},
            {"Boss3_VellstrandNameF", 1, 0, 0, 4},
            {"Boss3_VellSmile", 1, 0, 0},
            {"Cutin_Sarai", 1, 736, 880},
            {"Cutin_SaraiSmile", 1, 0, 0},
            {"BossF_Spell", 1, 450, 48, 8},
            {"BossF_LS", 1, 512, 64},
            {"BossF_Str1", 1, 2048, 128, 7},
            {"BossF_Str2", 1, 0, 0, 5},
            {"BossF_Name", 1, 0, 0, 2},
            {"Cutin_Ora", 1, 0, 0},
            {"BossF_OraSar", 1, 0, 0, 3},
            {"BossF_FS", 1, 0, 0},
            {"BossF_Are", 1, 512, 128, 3},
            {"BossEx_Str1", 1, 0, 0, 8},
            {"BossEx_Str2", 1, 0, 0},
            {"Cutin_ZolSmile", 1, 0, 0},
        });
}

}  // namespace
