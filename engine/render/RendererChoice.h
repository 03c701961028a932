#pragma once

namespace engine {

/// Which SDL renderer draws a window.
enum class RendererChoice {
    Automatic,    ///< the accelerated one, unless its driver rasterises in software (or there is none)
    Accelerated,  ///< the accelerated one whatever its driver is
    Software,     ///< our own blitters into a frame that only sends its changed parts to the window
};

}  // namespace engine
