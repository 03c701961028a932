/*
 * Owns a sound's decoded samples along with its description, and hands them back to the mixer when
 * destroyed.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

namespace engine {

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

AudioClip::AudioClip(std::string name, std::string path, double length, ChunkPtr chunk)
    : name_(std::move(name)), path_(std::move(path)), length_(length), chunk_(std::move(chunk)) {}

}  // namespace engine
