/*
 * Runs LocalGamesService against a real temporary folder, covering sign-in, saved games, the
 * leaderboard and player profiles. Each test gets its own folder, DataFolder and service from the
 * fixture. Service calls are answered only from Poll, so the fixture's helpers queue one request,
 * call Poll once and hand back what the callback stored. Tests that need a working save or board
 * sign in first, because calls made while signed out are answered as failures. What reaches the
 * disk is checked by building a second service over the same folder or by overwriting a stored
 * file with damaged text.
 */
#include "engine/services/LocalGamesService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kSave = "LumbrithSaveFile";
const std::string kBoard = "grade-board";

// Copies the characters as they are and adds no terminator, so the byte count equals text.size(),
// which the size limit test relies on.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class LocalGamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps separate runs apart, and the test's name keeps apart the tests
        // of one run.
        root = fs::temp_directory_path() / ("lumbrith-games-" + std::to_string(std::random_device{}()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto opened = DataFolder::Open(root);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can
        // dereference folder and service without checking.
        ASSERT_TRUE(opened) << opened.error();
        folder.emplace(std::move(*opened));
        service.emplace(*folder);
    }
    void TearDown() override {
        // The service goes before the files it works on are deleted.
        service.reset();
        // With an error_code, remove_all reports a problem there instead of throwing, so a failed
        // cleanup does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Comparing an empty optional with a value gives false, so a sign-in that was not answered by
    // this Poll counts as failed. The other helpers call value() instead, which throws when no
    // answer came.
    bool SignIn() {
        std::optional<ServiceStatus> status;
        service->SignInAutomatic([&](ServiceStatus s) { status = s; });
        service->Poll();
        return status == ServiceStatus::Success;
    }
    // For tests that expect the open to succeed, since any other status is recorded as a failure.
    // If no answer arrives, the caller gets a default handle.
    SavedGameHandle Open(const std::string& name = kSave) {
        SavedGameHandle handle;
        service->OpenSavedGame(name, [&](ServiceStatus s, SavedGameHandle h) {
            EXPECT_EQ(s, ServiceStatus::Success);
            handle = h;
        });
        service->Poll();
        return handle;
    }
    // Passes default metadata and drops the handle given to the callback. Callers keep using the
    // one from Open, which stays usable over several commits.
    ServiceStatus Commit(const SavedGameHandle& handle, const std::string& text) {
        std::optional<ServiceStatus> status;
        service->CommitSavedGame(handle, {}, Bytes(text),
                                 [&](ServiceStatus s, SavedGameHandle) { status = s; });
        service->Poll();
        return status.value();
    }
    // Returns the status and the bytes together, so a test can compare both at once and tell an
    // empty saved game (Success, "") from a failed read.
    std::pair<ServiceStatus, std::string> Read(const SavedGameHandle& handle) {
        std::optional<std::pair<ServiceStatus, std::string>> out;
        service->ReadSavedGame(handle, [&](ServiceStatus s, std::vector<std::uint8_t> b) {
            out.emplace(s, std::string(b.begin(), b.end()));
        });
        service->Poll();
        return out.value();
    }
    // Reports for the signed-in player. Rows of other players are put on the board with PutScore.
    bool Report(std::int64_t value, const std::string& tag) {
        std::optional<bool> ok;
        service->ReportScore(kBoard, value, tag, [&](bool b) { ok = b; });
        service->Poll();
        return ok.value();
    }
    LeaderboardPage Top(int rows) {
        std::optional<LeaderboardPage> page;
        service->LoadTopScores(kBoard, rows, [&](LeaderboardPage p) { page = std::move(p); });
        service->Poll();
        return page.value();
    }
    // No board name is passed here: the token from the previous page has to identify both the
    // board and the place to go on from.
    LeaderboardPage More(const std::string& token, int rows) {
        std::optional<LeaderboardPage> page;
        service->LoadMoreScores(token, rows, [&](LeaderboardPage p) { page = std::move(p); });
        service->Poll();
        return page.value();
    }

    fs::path root;
    // Declared before service, so it is destroyed after it.
    std::optional<DataFolder> folder;
    std::optional<LocalGamesService> service;
};

TEST_F(LocalGamesServiceTest, AnswersArriveOnlyOnPollAndInOrder) {
    std::vector<std::string> log;
    service->SignInAutomatic([&](ServiceStatus) {
        log.emplace_back("signed in");
        // Asked from inside an answer: delivered by the next Poll, not this one.
        service->OpenSavedGame(kSave, [&](ServiceStatus, SavedGameHandle) { log.emplace_back("opened"); });
    });
    // Queued before the sign-in has been answered. The callback ignores its result, because only
    // the order of the answers matters here.
    service->ReportScore(kBoard, 1, "0-KR", [&](bool) { log.emplace_back("reported"); });
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(service->PendingAnswers(), 2u);
    service->Poll();
    EXPECT_EQ(log, (std::vector<std::string>{"signed in", "reported"}));
    // The open request was queued during the first Poll, so it is the only answer left. The two
    // earlier entries must not show up again.
    service->Poll();
    EXPECT_EQ(log, (std::vector<std::string>{"signed in", "reported", "opened"}));
}

TEST_F(LocalGamesServiceTest, SignInAnswersAsConfiguredAndSignedOutCallsFail) {
    // The first answer is for the automatic sign-in, which fails below, and the second for the
    // interactive one, which succeeds.
    service->SetSignInAnswers(false, true);
    EXPECT_FALSE(SignIn());
    EXPECT_FALSE(service->IsSignedIn());
    EXPECT_EQ(service->PlayerId(), "");

    std::vector<std::string> failures;
    service->OpenSavedGame(kSave, [&](ServiceStatus s, SavedGameHandle) {
        if (s == ServiceStatus::Failure)
            failures.emplace_back("open");
    });
    service->ReportScore(kBoard, 5, "1-JP", [&](bool ok) {
        if (!ok)
            failures.emplace_back("report");
    });
    service->LoadTopScores(kBoard, 30, [&](LeaderboardPage p) {
        // A failed load has no status of its own. It arrives as a page with valid set to false.
        if (!p.valid)
            failures.emplace_back("scores");
    });
    // One Poll delivers all three refusals in the order asked. A call that dropped its callback
    // while signed out would leave a gap in the list.
    service->Poll();
    EXPECT_EQ(failures, (std::vector<std::string>{"open", "report", "scores"}));

    std::optional<ServiceStatus> interactive;
    service->SignInInteractive([&](ServiceStatus s) { interactive = s; });
    service->Poll();
    EXPECT_EQ(interactive, ServiceStatus::Success);
    EXPECT_EQ(service->PlayerId(), "local-player");
}

TEST_F(LocalGamesServiceTest, SavedGameRoundTripSurvivesARestart) {
    ASSERT_TRUE(SignIn());
    SavedGameHandle handle = Open();
    // Opened but never committed: a successful read with no bytes.
    EXPECT_EQ(Read(handle), std::make_pair(ServiceStatus::Success, std::string()));

    // Holds an escaped line break inside the JSON and two real ones at the end, so storage that
    // trims or rewrites line ends would fail the comparison.
    const std::string json = "{\"twig\":123,\"line\":\"a\\nb\"}\n\n";
    EXPECT_EQ(Commit(handle, json), ServiceStatus::Success);
    EXPECT_EQ(Read(handle), std::make_pair(ServiceStatus::Success, json));

    // Destroys the old service and builds a new one on the same folder. Only what was written to
    // disk carries over, so the test signs in and opens the saved game again.
    service.emplace(*folder);  // another run on the same device
    ASSERT_TRUE(SignIn());
    SavedGameHandle again = Open();
    EXPECT_EQ(Read(again), std::make_pair(ServiceStatus::Success, json));
    // Other names are other saved games.
    EXPECT_EQ(Read(Open("Other")).second, "");
}

TEST_F(LocalGamesServiceTest, FailedCommitsKeepTheLastGoodVersion) {
    ASSERT_TRUE(SignIn());
    SavedGameHandle handle = Open();
    ASSERT_EQ(Commit(handle, "good"), ServiceStatus::Success);

    // Failures are switched per operation, so the handle opened earlier remains valid and only the
    // commit is refused.
    service->SetFailing(LocalGamesService::Operation::Commit, true);
    EXPECT_EQ(Commit(handle, "lost"), ServiceStatus::Failure);
    service->SetFailing(LocalGamesService::Operation::Commit, false);

    // The right name is not enough: the handle's second field must belong to an open saved game,
    // and neither 0 nor 999 does here.
    EXPECT_EQ(Commit(SavedGameHandle{kSave, 0}, "never opened"), ServiceStatus::Failure);
    EXPECT_EQ(Commit(SavedGameHandle{kSave, 999}, "forged handle"), ServiceStatus::Failure);
    // One byte over the limit, the smallest size that has to be refused.
    EXPECT_EQ(Commit(handle, std::string(LocalGamesService::kMaxSavedGameBytes + 1, 'x')),
              ServiceStatus::Failure);

    service->SetFailing(LocalGamesService::Operation::Read, true);
    EXPECT_EQ(Read(handle).first, ServiceStatus::Failure);
    service->SetFailing(LocalGamesService::Operation::Read, false);
    // Reading "good" here shows that none of the four refused commits touched the stored bytes.
    EXPECT_EQ(Read(handle), std::make_pair(ServiceStatus::Success, std::string("good")));
}

TEST_F(LocalGamesServiceTest, ADamagedSavedGameFailsToReadAndIsLeftAlone) {
    ASSERT_TRUE(SignIn());
    SavedGameHandle handle = Open();
    ASSERT_EQ(Commit(handle, "good"), ServiceStatus::Success);
    // Find the one file the commit wrote and cut its metadata line off.
    std::string file;
    for (const auto& e : fs::directory_iterator(folder->Path())) {
        file = e.path().filename().string();
    }
    // Replaces the whole file, so the text no longer has the form a commit writes.
    ASSERT_TRUE(folder->Write(file, "no metadata line"));
    EXPECT_EQ(Read(handle).first, ServiceStatus::Failure);
    // The failed read must leave the damaged bytes where they are, neither deleting nor repairing
    // them.
    EXPECT_EQ(folder->Read(file).value(), "no metadata line");
}

TEST_F(LocalGamesServiceTest, BoardRanksBestScoresWithTiesByEarlierReport) {
    ASSERT_TRUE(SignIn());
    service->PutScore(kBoard, "p-a", "Ann", 7, "2-KR");
    service->PutScore(kBoard, "p-b", "Bo", 9, "1-JP");
    ASSERT_TRUE(Report(7, "3-US"));                      // ties Ann, reported later: below her
    service->PutScore(kBoard, "p-a", "Ann", 5, "9-KR");  // lower than her best: ignored
    struct Row {
        std::int64_t rank;
        std::string id;
        std::int64_t value;
        std::string tag;
    };
    // The lambda returns nothing, as the ASSERT macros require. A fatal failure leaves only this
    // check, and the test goes on with the next step.
    auto check = [&](const std::vector<Row>& expected) {
        LeaderboardPage page = Top(30);
        ASSERT_TRUE(page.valid);
        ASSERT_EQ(page.scores.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(page.scores[i].rank, expected[i].rank);
            EXPECT_EQ(page.scores[i].playerId, expected[i].id);
            EXPECT_EQ(page.scores[i].value, expected[i].value);
            EXPECT_EQ(page.scores[i].tag, expected[i].tag);
        }
        // Three rows fit in the 30 asked for, so no further page may be offered.
        EXPECT_FALSE(page.nextPageToken);
    };
    check({{1, "p-b", 9, "1-JP"}, {2, "p-a", 7, "2-KR"}, {3, "local-player", 7, "3-US"}});

    ASSERT_TRUE(Report(7, "4-US"));  // same score, new skin: tag refreshed, place kept
    check({{1, "p-b", 9, "1-JP"}, {2, "p-a", 7, "2-KR"}, {3, "local-player", 7, "4-US"}});

    // 12 beats Bo's 9, so the player moves from third to first. The row with 7 is replaced, which
    // keeps one row per player.
    ASSERT_TRUE(Report(12, "4-US"));
    check({{1, "local-player", 12, "4-US"}, {2, "p-b", 9, "1-JP"}, {3, "p-a", 7, "2-KR"}});
    const LeaderboardPage page = Top(30);
    ASSERT_TRUE(page.playerScore);
    EXPECT_EQ(page.playerScore->rank, 1);

    // 13 would be a new best, so only the tag, one character too long, can be the reason for the
    // refusal.
    EXPECT_FALSE(Report(13, std::string(LocalGamesService::kMaxTagLength + 1, 't')));
}

TEST_F(LocalGamesServiceTest, PagesWalkTheBoardLikeTheRankingRead) {
    ASSERT_TRUE(SignIn());
    for (int i = 0; i < 150; ++i) {
        // Values run from 1000 down to 851 without ties, so p0 has rank 1 and each p<i> has rank i
        // + 1 until the player joins.
        service->PutScore(kBoard, "p" + std::to_string(i), "Name" + std::to_string(i), 1000 - i,
                          std::to_string(i % 5) + "-KR");
    }
    ASSERT_TRUE(Report(1000 - 41, "0-KR"));  // ties p41, reported later: rank 43

    // Read at most 100 rows in pages of 30, as the board panel does.
    std::vector<std::size_t> pageSizes;
    std::vector<LeaderboardScore> all;
    LeaderboardPage page = Top(30);
    ASSERT_TRUE(page.playerScore);
    // The player's own row comes with the first page although rank 43 lies beyond its 30 rows.
    EXPECT_EQ(page.playerScore->rank, 43);
    for (;;) {
        ASSERT_TRUE(page.valid);
        pageSizes.push_back(page.scores.size());
        all.insert(all.end(), page.scores.begin(), page.scores.end());
        if (!page.nextPageToken || all.size() >= 100) {
            break;
        }
        // Asks for no more than is still missing: after three pages 90 rows are read, so min(100 -
        // 90, 30) = 10.
        page = More(*page.nextPageToken, std::min<int>(100 - static_cast<int>(all.size()), 30));
    }
    EXPECT_EQ(pageSizes, (std::vector<std::size_t>{30, 30, 30, 10}));
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].rank, static_cast<std::int64_t>(i + 1));
    }
    EXPECT_EQ(all[41].playerId, "p41");
    EXPECT_EQ(all[42].playerId, "local-player");

    // Walking on to the end reaches every row, and the last page offers no next token.
    std::size_t total = 0;
    std::optional<std::string> token;
    // 150 put rows and the player's make 151: five pages of 30 and a last one with a single row.
    for (page = Top(30);; page = More(*token, 30)) {
        ASSERT_TRUE(page.valid);
        total += page.scores.size();
        token = page.nextPageToken;
        if (!token) {
            break;
        }
    }
    EXPECT_EQ(total, 151u);

    // Tokens that are empty or malformed, or whose part after the colon is missing, not a number,
    // zero or negative, must give an invalid page.
    for (const std::string bad : {"", "zz:1", "6772:", "6772:x", "6772:0", "6772:-5", "6:1"}) {
        EXPECT_FALSE(More(bad, 30).valid) << bad;
    }
}

TEST_F(LocalGamesServiceTest, ProfilesNameKnownPlayersOnly) {
    ASSERT_TRUE(SignIn());
    service->PutScore(kBoard, "p-a", "Ann", 7, "2-KR");
    service->PutScore(kBoard, "p-b", "", 9, "1-JP");
    std::vector<UserProfile> profiles;
    // Five ids give three profiles: the unknown "ghost" is left out and the second "p-a" is
    // dropped. The rest keep the order in which they were first asked for.
    service->LoadUsers({"p-a", "ghost", "local-player", "p-a", "p-b"},
                       [&](std::vector<UserProfile> p) { profiles = std::move(p); });
    service->Poll();
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_EQ(profiles[0].id, "p-a");
    EXPECT_EQ(profiles[0].userName, "Ann");
    EXPECT_EQ(profiles[1].id, "local-player");
    EXPECT_EQ(profiles[1].userName, "Player");
    EXPECT_EQ(profiles[2].id, "p-b");
    EXPECT_EQ(profiles[2].userName, "") << "an empty name is the game's to replace";
}

TEST_F(LocalGamesServiceTest, ADamagedBoardIsSetAsideNotOverwritten) {
    ASSERT_TRUE(SignIn());
    ASSERT_TRUE(Report(3, "0-KR"));
    std::string file;
    // Finds the board's file by its prefix, so the test does not depend on how the rest of the
    // name is formed.
    for (const auto& e : fs::directory_iterator(folder->Path())) {
        if (e.path().filename().string().starts_with("board-")) {
            file = e.path().filename().string();
        }
    }
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(folder->Write(file, "{\"rows\": [trunc"));

    // A damaged board gives an invalid page, not an empty one, so it cannot be mistaken for a
    // board without scores.
    EXPECT_FALSE(Top(30).valid);
    // The report still succeeds. It moves the damaged file aside under ".damaged" and starts a new
    // board, so the earlier 3 is gone and 4 is the only row.
    ASSERT_TRUE(Report(4, "0-KR"));
    EXPECT_EQ(folder->Read(file + ".damaged").value(), "{\"rows\": [trunc");
    const LeaderboardPage page = Top(30);
    ASSERT_TRUE(page.valid);
    ASSERT_EQ(page.scores.size(), 1u);
    EXPECT_EQ(page.scores[0].value, 4);
}

}  // namespace
}  // namespace engine
