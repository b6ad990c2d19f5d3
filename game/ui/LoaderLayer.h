#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/Layer.h"
#include "ui/ResourceList.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// The progress bar of every loading screen: loads a queue of textures one after the other, registers the sprite
// sheet of each, and calls its owner back once the queue is done (at once for an empty queue).
class LoaderLayer : public engine::Layer {
public:
    // (path, name) of a sprite sheet, path without resolution suffix or extension.
    using Sheet = std::pair<std::string, std::string>;

    // Each file is queued under its own name as key.
    static LoaderLayer* create(const std::vector<std::string>& files, std::function<void()> onFinished);

    // What the screens before a loader leave it: their reserved sheets and every texture go.
    static void dropEarlierScreens();

    // Queues each sheet's texture under its name (its path when the name is empty).
    void addPlists(const std::vector<Sheet>& sheets);
    // Queues the sheets of the group "images", the one group loaders load. A sheet already registered under one
    // of their names goes at once, and each is reserved so that the next loader lets it go.
    void addImageGroup(const ResourceGroups& groups);
    // Starts loading the entry at the position; an empty queue completes here.
    void loadCurrentTexture();
    // One entry loaded (texture null when it could not be read): registers its sheet and moves the bar on.
    void progress(engine::Texture2D* texture, const std::string& key);
    // Registers the first sheet whose name equals the key.
    void checkLoadedPlist(const std::string& key);
    void start() { _position = 0; }
    void onFinishedLoading();

    uint32_t getQueuePosition() const { return _position; }
    std::size_t getQueueLength() const { return _queue.size(); }
    engine::Sprite* getBarFill() const { return _barFill; }

private:
    LoaderLayer() = default;
    bool init(const std::vector<std::string>& files, std::function<void()> onFinished);
    void addBar();

    std::vector<std::pair<std::string, std::string>> _queue;  // (key, texture file)
    std::vector<Sheet> _sheets;
    uint32_t _position = 0;
    bool _emptyQueueReported = false;
    std::function<void()> _onFinished;
    // Children of this layer; not retained here.
    engine::Sprite* _barFrame = nullptr;
    engine::Sprite* _barFill = nullptr;
};
