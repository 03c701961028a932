/*
 * Checks the command line at two levels: the parser called in-process, and the built program run
 * as a child process and judged by its exit code, output and files. The parser tests pin the
 * accepted values, the defaults and the form of an error: exit code 2 and one "error: " message
 * without a newline. The process tests then expect that text on stderr as exactly one finished
 * line. Runs that should succeed pass a short --seconds so that they end by themselves, and their
 * screenshots are measured from the PNG header without an image decoder.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolder.h"

namespace {

using test::ProcessRunner;

// Counts newline characters, not pieces of text: "error: x\n" gives 1, but the same text without
// its newline gives 0. A result of 1 therefore also proves that the message was terminated.
int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// Width and height from a PNG file's header chunk; {0, 0} if it is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each of width and height.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A missing file or one shorter than 24 bytes leaves the stream failed, so it is turned away
    // here before the header bytes are compared.
    if (!in || !std::equal(signature, signature + 8, head) || std::string(head + 12, head + 16) != "IHDR") {
        return {0, 0};
    }
    // PNG stores its integers most significant byte first. A width of 540 is 00 00 02 1C, which
    // gives 2 * 256 + 28. Each byte is widened to unsigned before the shift, because a top byte of
    // 0x80 or more would otherwise move into the sign bit of an int.
    auto be32 = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    return {be32(16), be32(20)};
}

TEST(CommandLine, ParsesEveryOption) {
    // The seed is the largest 64-bit unsigned value, so reading it through a signed integer or a
    // double would not give it back exactly.
    auto config = CommandLine::Parse(std::vector<std::string>{
        "--headless", "--data-dir", "D", "--seconds", "2.5", "--seed", "18446744073709551615", "--locale",
        "ja-JP", "--size", "720x1280", "--screenshot", "X.png", "--script", "s.txt"});
    ASSERT_TRUE(config) << config.error().message;
    EXPECT_TRUE(config->headless);
    EXPECT_EQ(config->dataDir, "D");
    EXPECT_EQ(config->seconds, 2.5);
    EXPECT_EQ(config->seed, UINT64_MAX);
    EXPECT_EQ(config->locale, "ja-JP");
    EXPECT_EQ(config->width, 720);
    EXPECT_EQ(config->height, 1280);
    EXPECT_EQ(config->screenshot, "X.png");
    EXPECT_EQ(config->scriptPath, "s.txt");
}

TEST(CommandLine, DefaultsAreAWindowedRunOfTheDefaultSize) {
    auto config = CommandLine::Parse(std::vector<std::string>{});
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->headless);
    EXPECT_EQ(config->width, 540);
    EXPECT_EQ(config->height, 960);
    EXPECT_FALSE(config->seconds);
    EXPECT_FALSE(config->seed);
    EXPECT_TRUE(config->dataDir.empty());
    EXPECT_TRUE(config->locale.empty());
}

// The message has to carry the "error: " prefix and name the offending option, or the stray word
// itself where no option is involved.
TEST(CommandLine, BadArgumentsAreOneLineNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    // Some cases sit just past a limit: the long seed is UINT64_MAX + 1, and 99999x960 is well
    // formed but too wide. Others differ from a good value only in letter case or separator, such
    // as 540X960 and en_US.
    const Case cases[] = {
        {{"--size", "540"}, "--size"},
        {{"--size", "540x"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540X960"}, "--size"},
        {{"--size", "99999x960"}, "--size"},
        {{"--locale", "en_US"}, "--locale"},
        {{"--locale", "EN-us"}, "--locale"},
        {{"--locale", "eng-USA"}, "--locale"},
        {{"--locale", "en"}, "--locale"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds"}, "--seconds"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        // The second argument is added only if there is one, since cases such as a bare --seconds
        // have a single element. front() needs every case to have at least one argument.
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        auto config = CommandLine::Parse(c.args);
        ASSERT_FALSE(config);
        EXPECT_EQ(config.error().exitCode, 2);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(config.error().message.rfind("error: ", 0), 0u) << config.error().message;
        EXPECT_NE(config.error().message.find(c.mention), std::string::npos) << config.error().message;
        EXPECT_EQ(config.error().message.find('\n'), std::string::npos) << config.error().message;
    }
}

TEST(LumbrithBinary, HelpListsEveryFlag) {
    auto result = ProcessRunner::RunLumbrith({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // The last two entries are words without dashes, which the help must list beside the flags.
    for (const char* flag : {"--headless", "--data-dir", "--seconds", "--seed", "--locale", "--size",
                             "--screenshot", "--script", "--help", "balance", "check-content"}) {
        EXPECT_NE(result.out.find(flag), std::string::npos) << flag << " missing from:\n" << result.out;
    }
}

TEST(LumbrithBinary, BadArgumentExitsNonZeroWithOneLine) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--headless", "--size", "big"}, {"--headless", "--locale", "english"}, {"--nope"}}) {
        auto result = ProcessRunner::RunLumbrith(args);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(Lines(result.err), 1) << result.err;
        EXPECT_EQ(result.err.rfind("error: ", 0), 0u) << result.err;
    }
}

TEST(LumbrithBinary, MalformedScriptIsRejectedWithItsLineNumber) {
    test::TempFolder folder("lumbrith-cli");
    const auto script = folder / "script.txt";
    std::ofstream(script) << "# warm-up\n0.5 tap 0.5 0.6\n1.0 hold 0.5 0.6 2.0\n3.0 press AutoButton\n"
                             "4.0 back\n5.0 every 0.2 tap 0.5 0.6\n7 jump 1 2\n";
    auto result = ProcessRunner::RunLumbrith({"--headless", "--seconds", "1", "--data-dir",
                                              (folder / "data").string(), "--script", script.string()});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.err, "error: " + script.string() + ":7: unknown action 'jump'\n");

    // A script path that does not exist must also fail with one line, and that line must contain
    // the file's name.
    auto missing =
        ProcessRunner::RunLumbrith({"--headless", "--seconds", "1", "--data-dir", (folder / "data").string(),
                                    "--script", (folder / "none.txt").string()});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_EQ(Lines(missing.err), 1) << missing.err;
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
}

// Zero is a valid duration, unlike the negative one the parser refuses, and must end in a normal
// exit.
TEST(LumbrithBinary, SecondsZeroDrawsTheFirstFrameAndExitsZero) {
    test::TempFolder folder("lumbrith-cli");
    auto result = ProcessRunner::RunLumbrith(
        {"--headless", "--seconds", "0", "--data-dir", folder.Path().string(), "--seed", "3"});
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
}

TEST(LumbrithBinary, HeadlessRunWritesAScreenshotOfTheWindowSize) {
    test::TempFolder folder("lumbrith-cli");
    const auto shot = folder / "X.png";
    // No --size is given, so the picture must have the default 540x960. The test never creates
    // folder D itself; the check after the run shows that the program did.
    auto result = ProcessRunner::RunLumbrith({"--headless", "--seconds", "5", "--data-dir",
                                              (folder / "D").string(), "--screenshot", shot.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_EQ(PngSize(shot), (std::pair<std::uint32_t, std::uint32_t>{540, 960}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "D"));

    const auto small = folder / "small.png";
    // The second run reuses the data folder the first one left and changes the size, so a picture
    // still at the default size would fail.
    result =
        ProcessRunner::RunLumbrith({"--headless", "--seconds", "0", "--data-dir", (folder / "D").string(),
                                    "--size", "300x400", "--screenshot", small.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_EQ(PngSize(small), (std::pair<std::uint32_t, std::uint32_t>{300, 400}));
}

TEST(LumbrithBinary, WindowedRunOnTheDummyVideoDriverDrawsItsFirstFrame) {
    // The windowed loop (events, real frame time, pacing) for one frame; the dummy driver needs no display.
    test::TempFolder folder("lumbrith-cli");
    const auto shot = folder / "window.png";
    // Without --headless the program takes its windowed path; the two SDL variables let it do so
    // on a machine with no screen or sound device.
    auto result = ProcessRunner::RunLumbrith({"--seconds", "0", "--data-dir", folder.Path().string(),
                                              "--size", "360x640", "--screenshot", shot.string()},
                                             {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    EXPECT_EQ(PngSize(shot), (std::pair<std::uint32_t, std::uint32_t>{360, 640}));
}

// Neither --headless nor a dummy driver is given here, so the start has to fail, and the single
// error line must point the user to the flag that would work.
TEST(LumbrithBinary, WithoutADisplaySuggestsHeadless) {
    auto result = ProcessRunner::RunLumbrith(
        {"--seconds", "0"},
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(Lines(result.err), 1) << result.err;
    EXPECT_NE(result.err.find("--headless"), std::string::npos) << result.err;
}

}  // namespace

namespace {

// Here Parse also gets a GameRunOptions to fill in, which the other parser tests leave out.
TEST(CommandLine, ListControlsIsAskedForByItsFlagAlone) {
    struct Case {
        std::vector<std::string> args;
        bool listControls;
    };
    const Case cases[] = {
        {{}, false}, {{"--list-controls"}, true}, {{"--headless", "--list-controls"}, true}};
    for (const Case& c : cases) {
        GameRunOptions options;
        // With no arguments the field starts as true and must come back false; a parser that only
        // wrote it on meeting the flag would fail that case.
        options.listControls = !c.listControls;  // the parse must set it either way
        auto config = CommandLine::Parse(c.args, &options);
        ASSERT_TRUE(config) << config.error().message;
        EXPECT_EQ(options.listControls, c.listControls) << c.args.size();
    }
}

}  // namespace
