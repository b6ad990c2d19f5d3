/*
 * Loads SDL2 and SDL2_mixer at run time and fills a table of function pointers for each. The
 * public open functions hand a binding routine to openOnce, which runs it on the first call and
 * answers later calls from the stored result. The routine uses a Binder, which opens the shared
 * library and looks up one name per slot. A table is handed out only if its whole routine
 * succeeded, so callers need not check single pointers.
 */
#include "desktop/SdlLibrary.h"

#include <dlfcn.h>

namespace desktop {

namespace {

// A library opened for the whole process, its functions bound by name.
class Binder {
public:
    // The error string is held by reference and must outlive the binder.
    Binder(const char* library, std::string& error) : _library(library), _error(error) {
        // Resolving everything now makes a missing dependency fail here instead of at a later
        // call; global visibility lets libraries loaded afterwards use these symbols.
        _handle = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
        if (!_handle) fail(dlerror());
    }

    template <typename Function>
    void bind(Function& slot, const char* name) {
        // After a failed open the remaining binds do nothing, so the loader's reason stands.
        if (!_handle) return;
        void* symbol = dlsym(_handle, name);
        if (!symbol) {
            fail(std::string("it has no ") + name);
            return;
        }
        // The cast takes the slot's type on trust: nothing checks that the named function has that
        // signature, so slot and name must be kept paired.
        slot = reinterpret_cast<Function>(symbol);
    }

    bool bound() const { return _handle && _failed.empty(); }

private:
    void fail(const std::string& reason) {
        // Only the first failure is reported; binding goes on after a missing function, and later
        // misses leave the message alone.
        if (!_failed.empty()) return;
        _failed = reason;
        _error = std::string("cannot open ") + _library + ": " + reason;
    }

    const char* _library;
    std::string& _error;
    void* _handle = nullptr;
    std::string _failed;
};

// Opened once per library type; a failure is remembered with its reason, since loading again would fail the same
// way.
template <typename Library, typename Bind>
const Library* openOnce(Bind bind, std::string& error) {
    // The order of these statics matters: the reason and the table must exist before the
    // initializer of `opened` fills them. The language runs that initializer once, even if several
    // threads arrive together.
    static std::string failure;
    static Library library;
    static const bool opened = bind(library, failure);
    // Each failed call gets the stored reason; on success the caller's string is left untouched.
    if (!opened) error = failure;
    return opened ? &library : nullptr;
}

}  // namespace

const SdlLibrary* SdlLibrary::open(std::string& error) {
    return openOnce<SdlLibrary>(
        [](SdlLibrary& sdl, std::string& failure) {
            Binder binder("libSDL2-2.0.so.0", failure);
            binder.bind(sdl.initSubSystem, "SDL_InitSubSystem");
            binder.bind(sdl.quitSubSystem, "SDL_QuitSubSystem");
            binder.bind(sdl.getError, "SDL_GetError");
            binder.bind(sdl.pollEvent, "SDL_PollEvent");
            binder.bind(sdl.getDisplayUsableBounds, "SDL_GetDisplayUsableBounds");
            binder.bind(sdl.createWindow, "SDL_CreateWindow");
            binder.bind(sdl.destroyWindow, "SDL_DestroyWindow");
            binder.bind(sdl.getWindowSize, "SDL_GetWindowSize");
            binder.bind(sdl.setWindowSize, "SDL_SetWindowSize");
            binder.bind(sdl.glSetAttribute, "SDL_GL_SetAttribute");
            binder.bind(sdl.glCreateContext, "SDL_GL_CreateContext");
            binder.bind(sdl.glDeleteContext, "SDL_GL_DeleteContext");
            binder.bind(sdl.glMakeCurrent, "SDL_GL_MakeCurrent");
            binder.bind(sdl.glGetDrawableSize, "SDL_GL_GetDrawableSize");
            binder.bind(sdl.glSetSwapInterval, "SDL_GL_SetSwapInterval");
            binder.bind(sdl.glSwapWindow, "SDL_GL_SwapWindow");
            return binder.bound();
        },
        error);
}

const MixerLibrary* MixerLibrary::open(std::string& error) {
    return openOnce<MixerLibrary>(
        [](MixerLibrary& mixer, std::string& failure) {
            // SDL2 goes first, and its failure text becomes this library's own reason. The nested
            // call has separate statics, so it does not re-enter the initialization in progress.
            // If only the mixer fails, SDL2 stays open and usable.
            mixer.sdl = SdlLibrary::open(failure);
            if (!mixer.sdl) return false;
            Binder binder("libSDL2_mixer-2.0.so.0", failure);
            binder.bind(mixer.init, "Mix_Init");
            binder.bind(mixer.quit, "Mix_Quit");
            binder.bind(mixer.openAudio, "Mix_OpenAudio");
            binder.bind(mixer.closeAudio, "Mix_CloseAudio");
            binder.bind(mixer.allocateChannels, "Mix_AllocateChannels");
            binder.bind(mixer.channelFinished, "Mix_ChannelFinished");
            binder.bind(mixer.loadWav, "Mix_LoadWAV");
            binder.bind(mixer.freeChunk, "Mix_FreeChunk");
            binder.bind(mixer.groupAvailable, "Mix_GroupAvailable");
            binder.bind(mixer.playChannel, "Mix_PlayChannel");
            binder.bind(mixer.haltChannel, "Mix_HaltChannel");
            binder.bind(mixer.pause, "Mix_Pause");
            binder.bind(mixer.resume, "Mix_Resume");
            binder.bind(mixer.paused, "Mix_Paused");
            binder.bind(mixer.playing, "Mix_Playing");
            binder.bind(mixer.volume, "Mix_Volume");
            return binder.bound();
        },
        error);
}

}  // namespace desktop
