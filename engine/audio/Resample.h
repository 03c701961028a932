#pragma once

#include <cstdint>
#include <span>

namespace engine {

/// Fills `out` with interleaved 16-bit frames read from `in` (same channel count) at a fractional
/// `position` in frames that advances by `step` per output frame, interpolating linearly; this is how
/// a pitched sound is played. A looping input wraps; otherwise the frames after its end are silence
/// and `ended` is set. Returns the position after the last frame written.
double ResamplePcm16(std::span<const std::int16_t> in, int channels, double position, double step, bool loop,
                     std::span<std::int16_t> out, bool& ended);

}  // namespace engine
