/*
 * Works out sample rate, channel count and length from container headers without decoding audio.
 * ReadSoundFileInfo picks a parser by the leading tags. ReadWav walks the chunks until the first
 * data chunk, while ReadOgg takes the codec header from the first page and has LastGranule search
 * backwards for the stream's end position. The integer readers do no bounds checks, so callers
 * compare against the buffer size before using them. Malformed input comes back as an error text.
 */
#include "engine/audio/SoundFileInfo.h"

#include <cstring>
#include <string_view>

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Builds the value byte by byte in little-endian order, so host byte order and alignment don't
// matter: 0x44, 0xAC gives 0xAC44, which is 44100. The caller must ensure at + 1 is inside the
// buffer.
std::uint32_t ReadU16(Bytes b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

std::uint32_t ReadU32(Bytes b, std::size_t at) {
    return ReadU16(b, at) | ReadU16(b, at + 2) << 16;
}

std::uint64_t ReadU64(Bytes b, std::size_t at) {
    return std::uint64_t(ReadU32(b, at)) | std::uint64_t(ReadU32(b, at + 4)) << 32;
}

// The length test runs first, so a short or empty buffer is a plain mismatch and memcmp never
// reads past the end.
bool HasTag(Bytes b, std::size_t at, std::string_view tag) {
    return at + tag.size() <= b.size() && std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}

tl::expected<SoundFileInfo, std::string> ReadWav(Bytes b) {
    std::uint32_t formatTag = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint64_t factFrames = 0;
    bool haveFormat = false;
    bool haveFact = false;
    // Skips the RIFF tag, its size field and the WAVE tag, 4 bytes each.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t declared = ReadU32(b, at + 4);
        const std::size_t body = at + 8;
        // Streamed or truncated files declare more data than they hold: count what is there.
        const std::uint64_t size = std::min<std::uint64_t>(declared, b.size() - body);
        if (HasTag(b, at, "fmt ")) {
            // Tests the clipped size, not the declared one, so the field reads below stay inside
            // the buffer.
            if (size < 16) {
                return tl::unexpected(std::string("WAV format chunk too short"));
            }
            formatTag = ReadU16(b, body);
            channels = ReadU16(b, body + 2);
            sampleRate = ReadU32(b, body + 4);
            byteRate = ReadU32(b, body + 8);
            haveFormat = true;
        } else if (HasTag(b, at, "fact") && size >= 4) {
            factFrames = ReadU32(b, body);
            haveFact = true;
        } else if (HasTag(b, at, "data")) {
            // The function returns at the first data chunk, so format and fact chunks count only
            // when they come before it.
            if (!haveFormat) {
                return tl::unexpected(std::string("WAV data before its format chunk"));
            }
            if (channels == 0 || sampleRate == 0) {
                return tl::unexpected(std::string("WAV format has no channels or no sample rate"));
            }
            SoundFileInfo info{int(sampleRate), int(channels), 0.0};
            // Compressed formats give their frame count in "fact"; PCM and float follow from the byte rate.
            if (haveFact && formatTag != 1 && formatTag != 3) {
                info.length = double(factFrames) / double(sampleRate);
            } else if (byteRate > 0) {
                // For 16-bit stereo at 44100 Hz the byte rate is 176400, so 352800 bytes of data
                // last 2 seconds.
                info.length = double(size) / double(byteRate);
            } else {
                return tl::unexpected(std::string("WAV format has a byte rate of 0"));
            }
            return info;
        }
        // Steps by the declared size, so a truncated chunk moves past the end and stops the loop.
        // A declared size of 5 advances 6 bytes beyond the chunk header.
        at = body + std::size_t(declared) + (declared & 1);  // chunks are padded to an even size
    }
    return tl::unexpected(std::string("WAV file has no data chunk"));
}

constexpr std::size_t kOggPageHeader = 27;

// Granule position of the last page of the stream with this serial number, searching from the end.
bool LastGranule(Bytes b, std::uint32_t serial, std::uint64_t& granule) {
    if (b.size() < kOggPageHeader) {
        return false;
    }
    // Starts at the last offset where a whole page header fits. The test comes before the
    // decrement, so offset 0 is still examined and the unsigned index never wraps inside the body.
    for (std::size_t at = b.size() - kOggPageHeader + 1; at-- > 0;) {
        // The tag bytes can also occur inside packet data, so the version byte and the serial must
        // match too.
        if (HasTag(b, at, "OggS") && b[at + 4] == 0 && ReadU32(b, at + 14) == serial) {
            const std::uint64_t g = ReadU64(b, at + 6);
            if (g != ~std::uint64_t(0)) {  // pages where no packet ends carry -1
                granule = g;
                return true;
            }
        }
    }
    return false;
}

tl::expected<SoundFileInfo, std::string> ReadOgg(Bytes b) {
    if (b.size() < kOggPageHeader) {
        return tl::unexpected(std::string("Ogg file too short"));
    }
    const std::size_t segments = b[26];
    // The segment table takes one byte per segment after the fixed header: with one segment the
    // first packet starts at 28.
    const std::size_t packet = kOggPageHeader + segments;
    const std::uint32_t serial = ReadU32(b, 14);
    SoundFileInfo info;
    std::uint64_t preSkip = 0;
    if (packet + 16 <= b.size() && b[packet] == 1 && HasTag(b, packet + 1, "vorbis")) {
        info.channels = b[packet + 11];
        info.sampleRate = int(ReadU32(b, packet + 12));
    } else if (packet + 19 <= b.size() && HasTag(b, packet, "OpusHead")) {
        info.channels = b[packet + 9];
        preSkip = ReadU16(b, packet + 10);
        info.sampleRate = 48000;  // Opus granules always count 48 kHz samples
    } else {
        return tl::unexpected(std::string("Ogg stream is neither Vorbis nor Opus"));
    }
    // A stored rate of 2^31 or more turns negative in the int and is rejected here with zero.
    if (info.sampleRate <= 0 || info.channels == 0) {
        return tl::unexpected(std::string("Ogg header has no channels or no sample rate"));
    }
    std::uint64_t granule = 0;
    if (!LastGranule(b, serial, granule)) {
        return tl::unexpected(std::string("Ogg stream has no final page"));
    }
    // The comparison keeps the unsigned subtraction from wrapping. An Opus granule of 96312 with a
    // pre-skip of 312 leaves 96000 samples, or 2 seconds.
    info.length = granule > preSkip ? double(granule - preSkip) / double(info.sampleRate) : 0.0;
    return info;
}

}  // namespace

tl::expected<SoundFileInfo, std::string> ReadSoundFileInfo(std::span<const std::uint8_t> bytes) {
    if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) {
        return ReadWav(bytes);
    }
    if (HasTag(bytes, 0, "OggS")) {
        return ReadOgg(bytes);
    }
    return tl::unexpected(std::string("not a WAV or Ogg file"));
}

}  // namespace engine
