/*
 * Builds PCM WAV files as byte vectors and saves them to disk. MakeWav turns a WavSpec into chunks
 * in file order, and the Put helpers append each tag and little-endian number to the same growing
 * vector. The RIFF size is filled in last, because it depends on everything appended before it.
 * WriteFile then stores the bytes unchanged.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

// A small PCM WAV file made in memory, so tests know its exact length.
struct WavSpec {
    int sampleRate = 8000;
    int channels = 1;
    int bits = 16;
    int frames = 0;
    int extraChunk = 0;   // bytes of a "LIST" chunk placed before the data
    // Raises only the size field of the data chunk. The RIFF size still counts the bytes really
    // present.
    int declareMore = 0;  // extra bytes the data chunk claims but does not hold
};

inline void PutU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

inline std::vector<std::uint8_t> MakeWav(const WavSpec& s) {
    const std::uint32_t blockAlign = std::uint32_t(s.channels * s.bits / 8);
    // Mono 16-bit gives a blockAlign of 2, so 100 frames make 200 data bytes.
    const std::uint32_t dataSize = blockAlign * std::uint32_t(s.frames);
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    PutU32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);
    PutU16(b, std::uint32_t(s.channels));
    PutU32(b, std::uint32_t(s.sampleRate));
    PutU32(b, std::uint32_t(s.sampleRate) * blockAlign);
    PutU16(b, blockAlign);
    PutU16(b, std::uint32_t(s.bits));
    if (s.extraChunk > 0) {
        PutTag(b, "LIST");
        PutU32(b, std::uint32_t(s.extraChunk));
        // RIFF chunks start at even offsets, so an odd payload gets one pad byte that its size
        // field leaves out: 3 declares 3 but writes 4.
        b.insert(b.end(), std::size_t(s.extraChunk) + std::size_t(s.extraChunk & 1), 'x');
    }
    PutTag(b, "data");
    PutU32(b, dataSize + std::uint32_t(s.declareMore));
    for (std::uint32_t i = 0; i < dataSize; ++i) {
        b.push_back(std::uint8_t((i * 37) & 0x7F));  // quiet noise
    }
    // Excludes the 8 bytes of the RIFF tag and this field: 200 data bytes without a LIST chunk
    // give 236.
    const std::uint32_t riff = std::uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) {
        b[4 + std::size_t(i)] = std::uint8_t(riff >> (8 * i));
    }
    return b;
}

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace engine
