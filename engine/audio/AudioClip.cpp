/*
 * Frees a clip's samples through SDL_mixer, out of line so the header can do with a forward
 * declaration of Mix_Chunk.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

namespace engine {

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

AudioClip::AudioClip(std::string clipName, std::string clipPath, double seconds, ChunkPtr samples)
    : name(std::move(clipName)), path(std::move(clipPath)), length(seconds), chunk(std::move(samples)) {}

}  // namespace engine
