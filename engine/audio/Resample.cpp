/*
 * Fills a buffer from interleaved 16-bit samples at a variable rate, blending linearly between
 * neighbouring frames. It keeps no state: the caller stores the returned position and passes it in
 * for the next buffer.
 */
#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

double ResamplePcm16(std::span<const std::int16_t> in, int channels, double position, double step, bool loop,
                     std::span<std::int16_t> out, bool& ended) {
    ended = false;
    if (channels <= 0) {
        std::fill(out.begin(), out.end(), std::int16_t(0));
        ended = true;
        return position;
    }
    const std::size_t ch = std::size_t(channels);
    const std::size_t frames = in.size() / ch;
    const std::size_t outFrames = out.size() / ch;
    // The negated test also rejects a NaN step. A step of 0 is accepted and repeats the same point
    // without ending.
    if (frames == 0 || !(step >= 0.0) || !std::isfinite(position)) {
        std::fill(out.begin(), out.end(), std::int16_t(0));
        ended = true;
        return position;
    }
    const double length = double(frames);
    position = std::max(position, 0.0);
    for (std::size_t f = 0; f < outFrames; ++f) {
        if (position >= length) {
            if (!loop) {
                std::fill(out.begin() + std::ptrdiff_t(f * ch), out.end(), std::int16_t(0));
                ended = true;
                return length;
            }
            position = std::fmod(position, length);
        }
        const std::size_t i = std::size_t(position);
        // After the last frame a loop blends into the first one, while a one-shot holds its last
        // value.
        const std::size_t next = i + 1 < frames ? i + 1 : (loop ? 0 : i);
        const double t = position - double(i);
        for (std::size_t c = 0; c < ch; ++c) {
            const double a = in[i * ch + c];
            const double b = in[next * ch + c];
            // At position 2.25, with 100 in frame 2 and 200 in frame 3, this writes 125.
            out[f * ch + c] = std::int16_t(std::lround(a + (b - a) * t));
        }
        position += step;
    }
    if (position >= length) {
        if (!loop) {
            ended = true;  // the last frame was written exactly at the end
        } else {
            position = std::fmod(position, length);
        }
    }
    return position;
}

}  // namespace engine
