// The notice on the HUD while the game cannot be saved: in the player's language, naming the reason,
// gone again once a save works; the good save stays as it was meanwhile.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;

TEST(SaveNotice, WhileSavesFailTheNoticeNamesTheReasonInThePlayersLanguage) {
    struct Case {
        const char* locale;
        int error;
        const char* notice;
    };
    const Case cases[] = {
        {"en-US", ENOSPC, "Progress cannot be saved: the disk is full"},
        {"en-GB", EROFS, "Progress cannot be saved: the data folder is read-only"},
        {"ja-JP", EACCES, "進行状況を保存できません：データフォルダーへの書き込み権限がありません"},
        {"ko-KR", ENOSPC, "진행 상황을 저장할 수 없습니다: 저장 공간이 가득 찼습니다"},
        {"zh-CN", EIO, "无法保存进度：磁盘报告了错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        test::GameHarnessOptions options;
        options.locale = c.locale;
        test::GameHarness h(options);
        ASSERT_TRUE(h.Started());
        panels_test::AcceptTerms(h);
        EXPECT_FALSE(Shown(h, "SaveNoticeBand"));
        const std::optional<std::string> good = h.ReadSaveFile();
        ASSERT_TRUE(good);

        h.engine().Data().FailWritesWith(c.error);
        h.Tap(0.5f, 0.6f);  // something worth saving
        h.Advance(1.6);     // past the autosave
        EXPECT_TRUE(Shown(h, "SaveNoticeBand"));
        EXPECT_EQ(h.NodeText("SaveNoticeText").value_or(""), c.notice);
        EXPECT_EQ(h.ReadSaveFile(), good) << "the last good save is untouched";
        h.Advance(3.0);
        EXPECT_TRUE(Shown(h, "SaveNoticeBand")) << "shown for as long as saves fail";

        h.engine().Data().FailWritesWith(std::nullopt);
        h.Advance(1.6);
        EXPECT_FALSE(Shown(h, "SaveNoticeBand"));
        EXPECT_NE(h.ReadSaveFile(), good) << "the progress is saved again";
    }
}

}  // namespace
