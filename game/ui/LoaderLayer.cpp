#include "ui/LoaderLayer.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "kit/ImageManager.h"
#include "kit/IntrusivePtr.h"
#include "kit/ResolutionSuffix.h"
#include "ui/ScreenSprites.h"

namespace {
constexpr float BAR_WIDTH = 150;
constexpr float BAR_HEIGHT = 15;
}  // namespace

LoaderLayer* LoaderLayer::create(const std::vector<std::string>& files, std::function<void()> onFinished) {
    auto* layer = new LoaderLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(files, std::move(onFinished)));
}

bool LoaderLayer::init(const std::vector<std::string>& files, std::function<void()> onFinished) {
    if (!Layer::init()) return false;
    // Textures are always decoded to 8-bit RGBA, so there is no pixel format to choose here.
    for (const std::string& file : files) _queue.emplace_back(file, file);
    _onFinished = std::move(onFinished);
    addBar();
    return true;
}

void LoaderLayer::addBar() {
    engine::Size design = engine::Director::getInstance()->getWinSize();
    setPosition(design.width * 0.5f, 30);
    setCascadeOpacityEnabled(true);

    const std::string& suffix = kit::getResolutionSuffix();
    _barFrame = createScreenSprite("my assets/images/progressBar1" + suffix + ".png");
    addChild(_barFrame);

    _barFill = createScreenSprite("my assets/images/progressBar2" + suffix + ".png");
    _barFill->setAnchorPoint({0, 0.5f});
    _barFill->setPosition(-45.5f, -1.5f);
    _barFill->setTextureRect({0, 0, 1, BAR_HEIGHT});
    addChild(_barFill, 1);
}

void LoaderLayer::dropEarlierScreens() {
    kit::ImageManager::getInstance()->unloadAllReserved();
    engine::TextureCache::getInstance().removeAllTextures();
}

void LoaderLayer::addImageGroup(const ResourceGroups& groups) {
    auto images = groups.find("images");
    if (images == groups.end()) return;
    addPlists(images->second);
    kit::ImageManager* manager = kit::ImageManager::getInstance();
    for (const Sheet& sheet : images->second) {
        manager->unloadAtlas(sheet.second);
        manager->reserveAtlasForUnload(sheet.second);
    }
}

void LoaderLayer::addPlists(const std::vector<Sheet>& sheets) {
    const std::string& suffix = kit::getResolutionSuffix();
    for (const Sheet& sheet : sheets) {
        _sheets.push_back(sheet);
        const std::string& key = sheet.second.empty() ? sheet.first : sheet.second;
        _queue.emplace_back(key, sheet.first + suffix + ".png");
    }
}

void LoaderLayer::loadCurrentTexture() {
    if (_queue.empty()) {
        // Nothing to wait for: the owner still hears that loading is done, once.
        if (!_emptyQueueReported) {
            _emptyQueueReported = true;
            onFinishedLoading();
        }
        return;
    }
    if (_position >= _queue.size()) return;
    const auto& entry = _queue[_position];
    // The cache answers in a later frame: the layer must still exist then, and a layer its owner took off the
    // screen meanwhile stops, so an owner that left is never called back.
    // The hold goes with the request, also when a cache torn down first drops it unanswered.
    kit::IntrusivePtr<LoaderLayer> self(this);
    std::string key = entry.first;
    engine::TextureCache::getInstance().addImageAsync(entry.second, [self, key](engine::Texture2D* texture) {
        if (self->getParent() != nullptr) self->progress(texture, key);
    });
}

void LoaderLayer::progress(engine::Texture2D*, const std::string& key) {
    // The owner may remove this layer inside the completion callback.
    retain();
    checkLoadedPlist(key);
    ++_position;
    if (_position < _queue.size()) {
        loadCurrentTexture();
    } else {
        onFinishedLoading();
    }
    // The bar runs one entry ahead of what is loaded; on the last entry it overshoots its frame.
    float width = static_cast<float>(_position + 1) / static_cast<float>(_queue.size()) * 100 * BAR_WIDTH / 100;
    _barFill->setTextureRect({0, 0, width, BAR_HEIGHT});
    release();
}

void LoaderLayer::checkLoadedPlist(const std::string& key) {
    for (const Sheet& sheet : _sheets) {
        if (sheet.second != key) continue;
        kit::ImageManager::getInstance()->loadAtlas(sheet.first + kit::getResolutionSuffix() + ".plist", sheet.second);
        return;
    }
}

void LoaderLayer::onFinishedLoading() {
    if (_onFinished) _onFinished();
}
