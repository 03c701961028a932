// check-content reads the gift panel's looks with the game's own loader and names the file.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

// Returns only what the command prints to standard output; its exit code is dropped, and a pipe
// that can't be opened gives an empty string.
std::string CheckContentOutput(const std::string& args) {
    const std::string command = std::string(LUMBRITH_BINARY) + " check-content " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        // fgets takes at most 511 characters at a time, so a longer line arrives in pieces that
        // the append joins again.
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

TEST(CheckContentTool, ReportsTheGiftPanelsLooks) {
    const auto dir = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";
    const std::string out = CheckContentOutput("--content " + dir.string());
    const std::string file = (dir / "tuning" / "gift.json").string();
    EXPECT_NE(out.find(file + ":0: slotSprites must list 9 values, one per axe tier\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find(file + ":0: cntColors[2] is not \"#RRGGBB\"\n"), std::string::npos) << out;
    // The shipped content must not have gift.json named in its output at all, whatever the
    // message.
    EXPECT_EQ(CheckContentOutput("").find("gift.json"), std::string::npos);
}

}  // namespace
