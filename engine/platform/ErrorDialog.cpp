#include "engine/platform/ErrorDialog.h"

#include <SDL.h>

namespace engine {

bool ShowErrorDialog(const std::string& title, const std::string& message) {
    // Works before SDL's video is started: the refusal comes before the game's window opens.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace engine
