// How a real game process ends and shares its folder: a stop signal saves the gold of that moment and
// ends with status 0; a second game on the same folder is refused; a headless run that cannot save
// says so in its status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "tests/support/Base64.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kPlay = "1 press AutoButton\n2 every 0.1 tap 0.5 0.6\n";

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The gold in a save file, or nothing when the file is missing or not a whole record.
std::optional<int64_t> SavedGold(const fs::path& save) {
    const std::optional<std::string> json = test::Base64::Decode(ReadWhole(save));
    if (!json) {
        return std::nullopt;
    }
    const auto record = nlohmann::ordered_json::parse(*json, nullptr, false);
    if (record.is_discarded() || !record.contains("twig") || record.size() != 57u) {
        return std::nullopt;
    }
    return record["twig"].get<int64_t>();
}

int TempFiles(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        n += engine::DataFolder::IsTempName(e.path().filename().string()) ? 1 : 0;
    }
    return n;
}

// A game started in the background, its output in a file, playing the taps of kPlay for a long time.
class RunningGame {
public:
    RunningGame(const fs::path& dataDir, const fs::path& work) : log(work / "game.log") {
        std::ofstream(work / "play.txt") << kPlay;
        const std::vector<std::string> args = {LUMBRITH_BINARY, "--headless",
                                               "--seconds",     "100000",
                                               "--seed",        "7",
                                               "--script",      (work / "play.txt").string(),
                                               "--data-dir",    dataDir.string()};
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&files);
    }
    ~RunningGame() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool Started() const { return pid > 0; }
    // Sends the signal and waits for the process; its exit status, or 128 + signal when it was killed.
    int Stop(int signal) {
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string Log() const { return ReadWhole(log); }

private:
    fs::path log;
    pid_t pid = -1;
};

// Waits (a minute at most, looking every 20 ms) until the save on disk holds more gold than `above`.
std::optional<int64_t> WaitForGoldAbove(const fs::path& save, int64_t above) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::optional<int64_t> gold = SavedGold(save); gold && *gold > above) {
            return gold;
        }
        const timespec pause{0, 20'000'000};
        ::nanosleep(&pause, nullptr);
    }
    return std::nullopt;
}

fs::path PutSave(const test::TempFolder& dir, const char* fixture) {
    const fs::path save = dir / "R2FtZURhdGE=";
    fs::copy_file(fs::path(LUMBRITH_TEST_FIXTURES) / "saves" / fixture, save);
    return save;
}

TEST(SaveEnding, AStopSignalSavesTheGoldOfThatMomentAndEndsWithStatusZero) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::TempFolder dir("lumbrith-e2e-signal");
        test::TempFolder work("lumbrith-e2e-signal-work");
        const fs::path save = PutSave(dir, "terms-accepted.sav");
        const int64_t startGold = SavedGold(save).value();
        RunningGame game(dir.Path(), work.Path());
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(WaitForGoldAbove(save, startGold)) << game.Log();

        EXPECT_EQ(game.Stop(signal), 0) << game.Log();
        const std::string log = game.Log();
        std::smatch said;
        ASSERT_TRUE(
            std::regex_search(log, said, std::regex(R"(ending on SIG\w+: the game is saved \(gold (\d+)\))")))
            << log;
        EXPECT_EQ(SavedGold(save), std::stoll(said[1].str())) << "the gold of the frame the signal came in";
        EXPECT_EQ(TempFiles(dir.Path()), 0);
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    }
}

TEST(SaveEnding, ASecondGameOnTheSameFolderIsRefusedAndTheFirstKeepsItsSave) {
    test::TempFolder dir("lumbrith-e2e-two");
    test::TempFolder work("lumbrith-e2e-two-work");
    const fs::path save = PutSave(dir, "terms-accepted.sav");
    const int64_t startGold = SavedGold(save).value();
    RunningGame first(dir.Path(), work.Path());
    ASSERT_TRUE(first.Started());
    const std::optional<int64_t> playing = WaitForGoldAbove(save, startGold);
    ASSERT_TRUE(playing) << first.Log();

    const test::ProcessResult second =
        test::ProcessRunner::RunLumbrith({"--headless", "--seconds", "5", "--data-dir", dir.Path().string()},
                                         {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(
        second.err.find("another Lumbrith is already playing from the data folder " + dir.Path().string()),
        std::string::npos)
        << second.err;
    EXPECT_EQ(second.out, "") << "refused before the game starts";

    ASSERT_TRUE(WaitForGoldAbove(save, *playing)) << "the first game plays and saves on";
    EXPECT_EQ(first.Stop(SIGTERM), 0);
    const std::optional<int64_t> kept = SavedGold(save);
    ASSERT_TRUE(kept) << "the first game's save is whole";
    EXPECT_GT(*kept, *playing);
    EXPECT_EQ(TempFiles(dir.Path()), 0);
}

// A folder the game may not write to: the game plays, the save stays as it was, and the run's status
// and last line say the progress is not on the disk. Run as a user who may not write there (root may
// write anywhere).
TEST(SaveEnding, AHeadlessRunThatCannotSaveEndsWithStatusThree) {
    test::TempFolder dir("lumbrith-e2e-readonly");
    const fs::path data = dir / "data";
    fs::create_directory(data);
    const fs::path save = data / "R2FtZURhdGE=";
    fs::copy_file(fs::path(LUMBRITH_TEST_FIXTURES) / "saves" / "terms-accepted.sav", save);
    const std::string before = ReadWhole(save);
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(data.c_str(), 0555);
    ::chmod(save.c_str(), 0644);

    std::vector<std::string> args = {"--headless", "--seconds", "3", "--data-dir", data.string()};
    const std::map<std::string, std::optional<std::string>> env = {{"SDL_VIDEODRIVER", "dummy"},
                                                                   {"SDL_AUDIODRIVER", "dummy"}};
    test::ProcessResult run;
    if (::geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) {
            GTEST_SKIP() << "running as root without setpriv: no user here is kept out of the folder";
        }
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", LUMBRITH_BINARY});
        run = test::ProcessRunner::Run("/usr/bin/setpriv", args, env);
    } else {
        run = test::ProcessRunner::RunLumbrith(args, env);
    }
    ::chmod(data.c_str(), 0755);
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    EXPECT_NE(run.err.find("error: the last save failed, progress is not on the disk"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("the data folder cannot take the save"), std::string::npos) << run.err;
    EXPECT_EQ(ReadWhole(save), before);
}

}  // namespace
