#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <tl/expected.hpp>

namespace engine {

/// What a sound file's headers say about its samples, read without decoding it.
struct SoundFileInfo {
    int sampleRate = 0;
    int channels = 0;
    double length = 0.0;  ///< seconds
};

/// Reads the length of a WAV (RIFF) or Ogg (Vorbis or Opus) file from its headers.
tl::expected<SoundFileInfo, std::string> ReadSoundFileInfo(std::span<const std::uint8_t> bytes);

}  // namespace engine
