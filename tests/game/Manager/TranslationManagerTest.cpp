/*
 * Checks how TranslationManager turns a key into text and picks a font for the language held by
 * the data manager. The lookup cases swap in a small table, while the life tests mostly use a
 * manager outside the scene, to show that the first lookup fetches what it needs. The font tests
 * run TranslateTexts over a panel and read the text nodes back. Languages count from 1 to 4 in the
 * order Korean, English, Japanese, Chinese. A rig is built first even for a loose manager, because
 * it brings up the data manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/TranslationManager.h"
#include "TranslationRig.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"

namespace {

// The argument order is the column order the lookup relies on: language n reads entry n - 1, so
// English, language 2, is translationText[1].
TranslationData Row(std::string key, std::string ko, std::string en, std::string ja, std::string zh) {
    TranslationData row;
    row.key = std::move(key);
    row.translationText = {std::move(ko), std::move(en), std::move(ja), std::move(zh)};
    return row;
}

// Holds an example for each lookup rule: a key that occurs twice and, in "Yes", a key with a
// capital letter.
std::vector<TranslationData> SmallTable() {
    return {
        Row("savesuccess", "저장 완료", "Saved", "保存完了", "已保存"),
        Row("close", "닫기", "Close", "閉じる", "关闭"),
        Row("close", "두 번째", "Second", "二番目", "第二"),  // a repeat: never shown
        Row("Yes", "예", "Yes", "はい", "是"),
    };
}

struct LookupCase {
    const char* name;
    int language;
    const char* key;
    // For a key without a matching row this is the key itself, since a miss is shown rather than
    // reported.
    const char* expected;
};

class FindNameData : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindNameData, ReadsTheRowOfTheCurrentLanguage) {
    const LookupCase& c = GetParam();
    TranslationRig rig;
    rig.tm->UseTable(SmallTable());
    rig.dm().SetLanguage(c.language);
    EXPECT_EQ(rig.tm->FindNameData(c.key), c.expected);
}

// The misses are chosen so that a looser match would show: if letter case were ignored, "yes" in
// Korean would return "예" instead of "yes".
INSTANTIATE_TEST_SUITE_P(
    Cases, FindNameData,
    ::testing::Values(LookupCase{"Korean", 1, "savesuccess", "저장 완료"},
                      LookupCase{"English", 2, "savesuccess", "Saved"},
                      LookupCase{"Japanese", 3, "savesuccess", "保存完了"},
                      LookupCase{"Chinese", 4, "savesuccess", "已保存"},
                      LookupCase{"FirstRowOfARepeatedKeyWins", 2, "close", "Close"},
                      LookupCase{"MissingKeyIsShownAsItself", 3, "nosuchkey", "nosuchkey"},
                      LookupCase{"LetterCaseMatters", 2, "CLOSE", "CLOSE"},
                      LookupCase{"LetterCaseMattersTheOtherWay", 1, "yes", "yes"},
                      LookupCase{"EmptyKeyIsShownAsItself", 1, "", ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(FindNameDataLife, FollowsALanguageChangeAtOnce) {
    TranslationRig rig;
    rig.tm->UseTable(SmallTable());
    const std::vector<std::string> expected{"닫기", "Close", "閉じる", "关闭"};
    for (int language = 1; language <= 4; ++language) {
        // Only the language changes between lookups; the table is not set again, so each lookup
        // has to ask for the current language.
        rig.dm().SetLanguage(language);
        EXPECT_EQ(rig.tm->FindNameData("close"), expected[static_cast<std::size_t>(language - 1)])
            << language;
    }
}

TEST(FindNameDataLife, WorksBeforeTheManagerHasWokenAndFindsTheDataManagerItself) {
    TranslationRig rig;        // a Japanese device: language 3
    TranslationManager early;  // never added to a scene: no wake, no start
    EXPECT_EQ(early.dmi, nullptr);
    early.UseTable(SmallTable());
    // The lookup has to find the data manager by itself: dmi is null before the call and equals
    // DM::inst after it. Language 3 then selects the third column.
    EXPECT_EQ(early.FindNameData("savesuccess"), "保存完了");
    EXPECT_EQ(early.dmi, DM::inst);
}

TEST(FindNameDataLife, ReadsTheShippedTableWhenFirstAskedAndShowsTheGameName) {
    TranslationRig rig("ko-KR");
    TranslationManager early;
    // No table is supplied here, so the first lookup must read the shipped one; constructing the
    // manager does not.
    EXPECT_FALSE(early.TableLoaded());
    EXPECT_EQ(early.FindNameData("close"), "닫기");
    EXPECT_TRUE(early.TableLoaded());
    rig.dm().SetLanguage(2);
    // Searches for the name alone, so the rest of the sentence can be reworded without breaking
    // the test.
    EXPECT_NE(early.FindNameData("reviewdesc").find("Lumbrith"), std::string::npos);
}

TEST(FindNameDataLife, AMissingTableFileLeavesKeysShowingAsThemselves) {
    TranslationRig rig("en-US");
    TranslationManager early;
    // Must be set before the first lookup, because that is when the table is read.
    early.contentDir = "/nonexistent/lumbrith-content";
    EXPECT_EQ(early.FindNameData("close"), "close");
    // A failed read also counts as loaded: the flag says that loading has been attempted, not that
    // any rows were found.
    EXPECT_TRUE(early.TableLoaded());
}

TEST(FindNameDataLife, TheSceneManagerHasTheShippedTableOnceAwake) {
    TranslationRig rig("zh-CN");
    // Asked before any lookup, so the table must have come from the manager's waking in the scene,
    // not from the first use.
    EXPECT_TRUE(rig.tm->TableLoaded());
    EXPECT_EQ(rig.tm->dmi, DM::inst);
    EXPECT_EQ(rig.tm->FindNameData("close"), "关闭");
}

// --- the font rule ---

TEST(FontRule, KoreanKeepsTheDesignedFontEveryOtherLanguageTakesTheOtherFont) {
    TranslationRig rig;
    engine::Node& panel = rig.rig.scene.Root().AddChild("Panel");
    auto& title = panel.AddChild("Title").AddComponent<engine::UiText>();
    title.translationKey = "close";
    title.font = "NanumGothic";
    auto& hidden = panel.AddChild("Hidden").AddComponent<engine::UiText>();
    // Switched off before translating, to show that inactive nodes are visited too; otherwise a
    // panel opened later would show stale text.
    hidden.node().SetActive(false);
    hidden.translationKey = "optiontitle";
    hidden.font = "NanumGothic";
    // Has no translation key, so its text must stay as it is, yet its font still follows the
    // language.
    auto& number = panel.AddChild("Number").AddComponent<engine::UiText>();
    number.text = "1,234";
    number.font = "NanumGothic";

    rig.dm().SetLanguage(1);
    rig.tm->TranslateTexts(panel);
    EXPECT_EQ(title.text, "닫기");
    EXPECT_EQ(hidden.text, "설정");
    EXPECT_EQ(number.text, "1,234");  // no key: the code's own text stays
    EXPECT_EQ(title.font, "NanumGothic");

    for (int language = 2; language <= 4; ++language) {
        rig.dm().SetLanguage(language);
        rig.tm->TranslateTexts(panel);
        EXPECT_EQ(title.font, rig.dm().otherFont) << language;
        EXPECT_EQ(hidden.font, rig.dm().otherFont) << language;
        EXPECT_EQ(number.font, rig.dm().otherFont) << language;
    }
    // The loop ends on language 4, so the title is left in Chinese.
    EXPECT_EQ(title.text, "关闭");
}

TEST(FontRule, FamiliesByLanguage) {
    EXPECT_STREQ(TranslationManager::FontFamilyFor(1), "NanumGothic");
    for (int language : {2, 3, 4}) {
        EXPECT_STREQ(TranslationManager::FontFamilyFor(language), "WenQuanYi Micro Hei") << language;
    }
    // A damaged number reads as the nearest language, as the texts do.
    EXPECT_STREQ(TranslationManager::FontFamilyFor(0), "NanumGothic");
    // Numbers outside 1 to 4 are pulled to the nearer end: 0 is treated as 1 and 7 as 4.
    EXPECT_STREQ(TranslationManager::FontFamilyFor(7), "WenQuanYi Micro Hei");
}

TEST(FontRule, BothFontsAreInstalledAndFoundByFamily) {
    for (int language = 1; language <= 4; ++language) {
        const auto file = TranslationManager::FontFileFor(language);
        // Stops on a missing font, because the next line reads the path out of the result.
        ASSERT_TRUE(file.has_value()) << file.error();
        EXPECT_FALSE(file->empty());
    }
}

}  // namespace
