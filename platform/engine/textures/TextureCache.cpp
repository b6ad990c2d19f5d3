#include "engine/textures/TextureCache.h"

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/files/FileUtils.h"
#include "engine/images/Image.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

// One decode shared by every request of the same file made while it is in flight, or the cached texture
// a request found. Created, finished and destroyed on the main thread; the worker only fills `image`.
struct TextureCache::PendingLoad {
    PendingLoad() = default;
    PendingLoad(const PendingLoad&) = delete;
    PendingLoad& operator=(const PendingLoad&) = delete;
    ~PendingLoad() { hold(nullptr); }

    // Keeps the picture alive until every request sharing this load has completed, so that removing it
    // from the cache in between cannot leave a later completion with nothing.
    void hold(Texture2D* picture) {
        if (picture != nullptr) picture->retain();
        if (texture != nullptr) texture->release();
        texture = picture;
    }

    std::string fullPath;
    // Written by the worker before the completion is posted; read on the main thread afterwards.
    std::optional<Image> image;
    // Why the decode failed; logged on the main thread, which owns the log.
    std::string error;
    Texture2D* texture = nullptr;
};

namespace {

std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

std::optional<Image> loadImage(const std::string& fullPath, std::string& error) {
    // By full path, without the search-path lookup, so the worker thread touches no shared state.
    std::optional<std::string> bytes = FileUtils::readFullPath(fullPath);
    if (!bytes) {
        error = "cannot read image [" + fullPath + "]";
        return std::nullopt;
    }
    std::string reason;
    auto image = Image::decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), reason);
    if (!image) error = "cannot decode image [" + fullPath + "]: " + reason;
    return image;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<TextureCache>();
    return *slot;
}

void TextureCache::destroyInstance() {
    instanceSlot().reset();
}

TextureCache::TextureCache() : _self(std::make_shared<TextureCache*>(this)) {}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _quit = true;
        _queue.clear();
    }
    _queueChanged.notify_all();
    if (_worker.joinable()) _worker.join();
    _self.reset();
    removeAllTextures();
}

std::string TextureCache::resolveKey(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string key = resolveKey(path);
    if (key.empty()) {
        log("cannot find image [%s]", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    std::string error;
    auto image = loadImage(key, error);
    if (!image) {
        log("%s", error.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(std::move(*image));
    _textures.insert(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Completion callback) {
    std::string key = resolveKey(path);
    std::shared_ptr<PendingLoad> load;
    bool decodes = false;
    if (key.empty()) {
        log("cannot find image [%s]", path.c_str());
    } else if (Texture2D* cached = getTextureForKey(key)) {
        load = std::make_shared<PendingLoad>();
        load->fullPath = key;
        load->hold(cached);
    } else {
        auto inFlight = _pending.find(key);
        if (inFlight != _pending.end()) {
            load = inFlight->second;
        } else {
            load = std::make_shared<PendingLoad>();
            load->fullPath = key;
            _pending.emplace(key, load);
            decodes = true;
        }
    }

    std::weak_ptr<TextureCache*> alive = _self;
    auto job = [this, alive, key, load, decodes, callback = std::move(callback)]() mutable {
        if (decodes) load->image = loadImage(load->fullPath, load->error);
        // Two hops: the first may run in the frame that made the request, the second never does. The job
        // hands its captures on, so the load (and the texture it holds) is let go on the main thread.
        MainThreadQueue::getInstance().post([this, alive = std::move(alive), key = std::move(key),
                                             load = std::move(load), callback = std::move(callback)]() {
            MainThreadQueue::getInstance().post([this, alive, key, load, callback]() {
                if (alive.lock()) complete(key, load, callback);
            });
        });
    };
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _queue.push_back(std::move(job));
    }
    startWorkerIfNeeded();
    _queueChanged.notify_all();
}

void TextureCache::complete(const std::string& key, const std::shared_ptr<PendingLoad>& load,
                            const Completion& callback) {
    Texture2D* texture = key.empty() ? nullptr : getTextureForKey(key);
    if (load) {
        if (texture != nullptr) {
            // Cached meanwhile (a synchronous load): the requests still sharing this load get it, even when the
            // cache lets it go before they complete.
            load->hold(texture);
        } else if (load->texture == nullptr && load->image) {
            load->hold(Texture2D::createWithImage(std::move(*load->image)));
        } else if (!load->error.empty()) {
            log("%s", load->error.c_str());
            load->error.clear();
        }
        load->image.reset();
        if (texture == nullptr && load->texture != nullptr) {
            // Removed from the cache since the request (or never in it yet): the request asked for it cached.
            texture = load->texture;
            _textures.insert(key, texture);
        }
        auto inFlight = _pending.find(key);
        if (inFlight != _pending.end() && inFlight->second == load) _pending.erase(inFlight);
    }
    if (callback) callback(texture);
}

void TextureCache::waitUntilDecoded() {
    std::unique_lock<std::mutex> lock(_queueMutex);
    _queueChanged.wait(lock, [this] { return _queue.empty() && _busy == 0; });
}

void TextureCache::startWorkerIfNeeded() {
    if (!_worker.joinable()) _worker = std::thread([this] { runWorker(); });
}

void TextureCache::runWorker() {
    std::unique_lock<std::mutex> lock(_queueMutex);
    while (true) {
        _queueChanged.wait(lock, [this] { return _quit || !_queue.empty(); });
        if (_quit) return;
        auto job = std::move(_queue.front());
        _queue.pop_front();
        ++_busy;
        lock.unlock();
        job();
        lock.lock();
        --_busy;
        _queueChanged.notify_all();
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (Texture2D* texture = _textures.find(key)) return texture;
    std::string fullPath = resolveKey(key);
    if (fullPath.empty() || fullPath == key) return nullptr;
    return _textures.find(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (texture == nullptr) return;
    _textures.eraseIf([texture](const Texture2D& held) { return &held == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    removeTexture(getTextureForKey(key));
}

void TextureCache::removeUnusedTextures() {
    _textures.eraseIf([](const Texture2D& held) { return held.getReferenceCount() == 1; });
}

std::size_t TextureCache::getResidentBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, texture] : _textures) {
        bytes +=
            static_cast<std::size_t>(texture->getPixelsWide()) * static_cast<std::size_t>(texture->getPixelsHigh()) * 4;
    }
    return bytes;
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

}  // namespace engine
