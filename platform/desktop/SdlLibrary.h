#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace desktop {

// SDL2 and SDL2_mixer, opened only when a window or the sound device is wanted: an offscreen run never pays for
// loading them and the libraries they pull in. Each is opened once and stays loaded for the process.
struct SdlLibrary {
    // The loaded library; nothing, with the library and the missing piece in `error`, when it cannot be opened.
    static const SdlLibrary* open(std::string& error);

    decltype(&::SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&::SDL_GetError) getError = nullptr;
    decltype(&::SDL_PollEvent) pollEvent = nullptr;
    decltype(&::SDL_GetDisplayUsableBounds) getDisplayUsableBounds = nullptr;
    decltype(&::SDL_CreateWindow) createWindow = nullptr;
    decltype(&::SDL_DestroyWindow) destroyWindow = nullptr;
    decltype(&::SDL_GetWindowSize) getWindowSize = nullptr;
    decltype(&::SDL_SetWindowSize) setWindowSize = nullptr;
    decltype(&::SDL_GL_SetAttribute) glSetAttribute = nullptr;
    decltype(&::SDL_GL_CreateContext) glCreateContext = nullptr;
    decltype(&::SDL_GL_DeleteContext) glDeleteContext = nullptr;
    decltype(&::SDL_GL_MakeCurrent) glMakeCurrent = nullptr;
    decltype(&::SDL_GL_GetDrawableSize) glGetDrawableSize = nullptr;
    decltype(&::SDL_GL_SetSwapInterval) glSetSwapInterval = nullptr;
    decltype(&::SDL_GL_SwapWindow) glSwapWindow = nullptr;
};

// SDL2_mixer, on top of SDL2.
struct MixerLibrary {
    // As SdlLibrary::open; SDL2 itself is opened too.
    static const MixerLibrary* open(std::string& error);

    const SdlLibrary* sdl = nullptr;
    decltype(&::Mix_Init) init = nullptr;
    decltype(&::Mix_Quit) quit = nullptr;
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_ChannelFinished) channelFinished = nullptr;
    decltype(&::Mix_LoadWAV) loadWav = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&::Mix_PlayChannel) playChannel = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_Pause) pause = nullptr;
    decltype(&::Mix_Resume) resume = nullptr;
    decltype(&::Mix_Paused) paused = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
};

}  // namespace desktop
