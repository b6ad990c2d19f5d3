#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/RefMap.h"

namespace engine {

class Texture2D;

// Textures by file, loaded on the main thread or decoded on one worker thread.
// Files are found through FileUtils on the main thread; keys are the full paths it resolves.
// A texture stays until it is removed.
class TextureCache {
public:
    using Completion = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    // Joins the worker and drops every texture; completions still queued are dropped too.
    static void destroyInstance();

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads and decodes now; the cached texture when the file was loaded before, null (and a log line) on failure.
    Texture2D* addImage(const std::string& path);
    // Decodes on the worker; the callback runs on the main thread in a later frame, with null when the file
    // cannot be read or decoded. Callbacks run in request order; a path requested again decodes once. The request
    // holds its texture until the callback, so one removed from the cache meanwhile is cached again, never lost.
    void addImageAsync(const std::string& path, Completion callback);
    // Blocks until the worker has finished every request made so far; their completions are then queued.
    void waitUntilDecoded();

    // Looks a texture up by the path it was loaded with or by its full path.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }
    // Bytes of pixels the cached textures hold (RGBA, 4 a pixel): what the screens keep in memory, and on the
    // GPU as well once drawn.
    std::size_t getResidentBytes() const;

private:
    struct PendingLoad;
    struct Request {
        std::shared_ptr<PendingLoad> load;
        bool decodes;
    };

    std::string resolveKey(const std::string& path) const;
    void complete(const std::string& key, const std::shared_ptr<PendingLoad>& load, const Completion& callback);
    void startWorkerIfNeeded();
    void runWorker();

    RefMap<Texture2D> _textures;
    std::map<std::string, std::shared_ptr<PendingLoad>> _pending;
    // Lets completions already queued on the main thread notice that the cache is gone.
    std::shared_ptr<TextureCache*> _self;

    std::mutex _queueMutex;
    std::condition_variable _queueChanged;
    std::deque<std::function<void()>> _queue;
    std::size_t _busy = 0;
    bool _quit = false;
    std::thread _worker;
};

}  // namespace engine
