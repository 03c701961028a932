#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

/// A loaded sound: its name, its length, and the mixer's samples when a device is open.
class AudioClip {
public:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    /// Makes a clip; `samples` is null for clips of the silent backend.
    AudioClip(std::string clipName, std::string clipPath, double seconds, ChunkPtr samples);

    /// The file's name without folder and extension ("toggle" for "sounds/toggle.ogg").
    const std::string& Name() const { return name; }
    /// The path the clip was loaded from (empty for made-up clips).
    const std::string& Path() const { return path; }
    /// Length in seconds.
    double Length() const { return length; }
    /// The mixer's samples, or null when nothing is heard (silent backend, made-up clip).
    Mix_Chunk* Chunk() const { return chunk.get(); }

private:
    std::string name;
    std::string path;
    double length;
    ChunkPtr chunk;
};

}  // namespace engine
