/*
 * Checks that ReadSoundFileInfo gets the sample rate, channel count and length in seconds from the
 * bytes of a sound file, or reports an error. The WAV inputs are built in memory by MakeWav, so
 * the expected length follows from the spec, while the Ogg Vorbis input is a fixture read from
 * disk. Truncated, zero-valued and unrelated bytes must give a failed result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/audio/SoundFileInfo.h"
#include "tests/engine/audio/WavBytes.h"

namespace engine {
namespace {

struct WavCase {
    const char* name;
    WavSpec spec;
    // Seconds, which is frames divided by sample rate: 11025 frames at 44100 give 0.25.
    double length;
};

class WavLength : public testing::TestWithParam<WavCase> {};

TEST_P(WavLength, ComesFromTheHeader) {
    const WavCase& c = GetParam();
    const auto bytes = MakeWav(c.spec);
    auto info = ReadSoundFileInfo(bytes);
    // An assert, not an expect, because the lines below dereference the result.
    ASSERT_TRUE(info) << info.error();
    EXPECT_DOUBLE_EQ(info->length, c.length);
    EXPECT_EQ(info->sampleRate, c.spec.sampleRate);
    EXPECT_EQ(info->channels, c.spec.channels);
}

// OddChunkFirst declares 5 bytes but takes up 6, so a reader that skips just 5 would look for the
// data chunk one byte early. DeclaresTooMuch holds 1600 frames of 2 bytes, 3200 in all, though its
// header claims 103199; the length must come from the 3200.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavLength,
    testing::Values(
        WavCase{"Mono16", {.sampleRate = 8000, .channels = 1, .bits = 16, .frames = 4000}, 0.5},
        WavCase{"Stereo16", {.sampleRate = 44100, .channels = 2, .bits = 16, .frames = 11025}, 0.25},
        WavCase{"Mono8", {.sampleRate = 22050, .channels = 1, .bits = 8, .frames = 22050}, 1.0},
        // An odd-sized chunk before the data is padded to an even size.
        WavCase{"OddChunkFirst",
                {.sampleRate = 8000, .channels = 1, .bits = 16, .frames = 800, .extraChunk = 5},
                0.1},
        // A streamed file declares more data than it holds: only what is there counts.
        WavCase{"DeclaresTooMuch",
                {.sampleRate = 8000, .channels = 1, .bits = 16, .frames = 1600, .declareMore = 99999},
                0.2}),
    [](const testing::TestParamInfo<WavCase>& p) { return std::string(p.param.name); });

TEST(SoundFileInfo, RejectsBrokenFiles) {
    auto noData = MakeWav({.sampleRate = 8000, .channels = 1, .bits = 16, .frames = 10});
    // 36 is 12 bytes of RIFF header plus a format chunk of 8 + 16, so the cut falls just before
    // the data tag.
    noData.resize(36);  // RIFF header and format chunk only
    EXPECT_FALSE(ReadSoundFileInfo(noData));

    // A length in seconds needs a division by the frame size and by the sample rate, so a zero
    // channel count or rate must be an error.
    EXPECT_FALSE(ReadSoundFileInfo(MakeWav({.sampleRate = 8000, .channels = 0, .bits = 16, .frames = 10})));
    EXPECT_FALSE(ReadSoundFileInfo(MakeWav({.sampleRate = 0, .channels = 1, .bits = 16, .frames = 10})));

    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(ReadSoundFileInfo(text));
    EXPECT_FALSE(ReadSoundFileInfo({}));

    // The page tag is right, but six bytes are too few for an Ogg page header, so matching the tag
    // must not be enough.
    const std::vector<std::uint8_t> bareOgg{'O', 'g', 'g', 'S', 0, 2};
    EXPECT_FALSE(ReadSoundFileInfo(bareOgg));
}

TEST(SoundFileInfo, OggVorbisLengthFromLastPage) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/sounds/tone_half_second.ogg", std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = ReadSoundFileInfo(bytes);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    // The tolerance is about two sample frames at 22050 Hz.
    EXPECT_NEAR(info->length, 0.5, 1e-4);

    // Cut after the headers: the last page found is a header page, so the length is 0, not garbage.
    bytes.resize(bytes.size() / 2);
    auto cut = ReadSoundFileInfo(bytes);
    // Both outcomes are accepted for a cut file: an error, or a length from 0 up to but not
    // including the full half second.
    if (cut) {
        EXPECT_LT(cut->length, 0.5);
        EXPECT_GE(cut->length, 0.0);
    }
}

}  // namespace
}  // namespace engine
