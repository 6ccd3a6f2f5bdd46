// The path-and-text helper the file layer and the archives share: wildcard matching, ASCII case
// and path splitting.
#include "platform/common/path_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using kit::WildcardStep;

TEST(PathTextTest, WildcardsMatchWholeNamesInAnyAsciiCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool onDisk;     // "?" and "*" step by bytes
        bool inArchive;  // by UTF-8 characters
    };
    const Case cases[] = {
        {"Player.png", "player.PNG", true, true},
        {"Player.png", "p?ayer.*", true, true},
        {"Player.png", "Player", false, false},  // the whole name, not a prefix
        {"Player.png", "*", true, true},
        {"", "*", true, true},
        {"", "?", false, false},
        {"README", "*.*", true, true},  // as on Windows, also without a dot
        {"README", "*.", false, false},
        {"abcabd", "*ab?", true, true},  // the first "ab" is a false start: "*" takes more
        {"aXbXc", "a*b*c", true, true},
        {"aXbXc", "a*c*b", false, false},
        {"a.b.c", "*.c", true, true},
        {"stage1.csv", "stage??.csv", false, false},
        {"\xC3\xA9t\xC3\xA9.png", "?t?.png", false, true},  // "été": one character, two bytes
        {"\xC3\xA9t\xC3\xA9.png", "??t??.png", true, false},
        {"\xC3\x89", "\xC3\xA9", false, false},  // only ASCII letters fold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(kit::MatchWildcard(c.name, c.pattern, WildcardStep::Byte), c.onDisk);
        EXPECT_EQ(kit::MatchWildcard(c.name, c.pattern, WildcardStep::Utf8Character), c.inArchive);
    }
}

TEST(PathTextTest, AsciiCaseFoldsLettersOnly) {
    EXPECT_EQ(kit::UpperAsciiText("data/Img_01.PNG@[`{"), "DATA/IMG_01.PNG@[`{");
    EXPECT_EQ(kit::LowerAsciiText("IPA Gothic \x82\x60"), "ipa gothic \x82\x60");  // 932 bytes stay
    EXPECT_TRUE(kit::EqualsIgnoringAsciiCase("PS_Raster", "ps_raster"));
    EXPECT_FALSE(kit::EqualsIgnoringAsciiCase("PS_Raster", "ps_raste"));
    EXPECT_FALSE(kit::EqualsIgnoringAsciiCase("a@", "a`"));  // '@' and '`' are 32 apart too
    EXPECT_TRUE(kit::StartsWithIgnoringAsciiCase("/Game/DATA/img", "/game/data"));
    EXPECT_FALSE(kit::StartsWithIgnoringAsciiCase("/game", "/game/data"));
}

TEST(PathTextTest, PathsSplitOnEitherSeparatorKeepingEmptyParts) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(kit::SplitPath("data\\img/x.png"), (V{"data", "img", "x.png"}));
    EXPECT_EQ(kit::SplitPath("/a//b\\"), (V{"", "a", "", "b", ""}));
    EXPECT_EQ(kit::SplitPath(""), (V{""}));
    EXPECT_EQ(kit::ToForwardSlashes("data\\img\\x.png"), "data/img/x.png");
    EXPECT_EQ(kit::FindLastPathSeparator("data/img\\x.png"), 8u);
    EXPECT_EQ(kit::FindLastPathSeparator("x.png"), std::string_view::npos);
}

}  // namespace
