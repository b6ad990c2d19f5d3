// Runs one pack update to its end in a process of its own, so that a test can kill it at any moment:
//   pack_update_child ASSET-ROOT WRITABLE-PATH PACK
// Exits 0 when the pack is up to date, 1 on an error event, 2 when nothing ended the update in time.
#include <chrono>
#include <string>
#include <thread>

#include "HeadlessEngine.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "packs/ResourceManager.h"
#include "progress/Session.h"

int main(int argc, char** argv) {
    if (argc != 4) return 64;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(std::string(argv[2]) + "/");
    files->setSearchPaths({});
    files->setAssetRootPath(argv[1]);
    testsupport::HeadlessEngine headless;
    headless.start();
    Session::getInstance()->currentPack = argv[3];
    int result = 2;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener(ResourceManager::EVENT_FINISHED, [&](engine::EventCustom*) { result = 0; });
    dispatcher->addCustomEventListener(ResourceManager::EVENT_ERROR, [&](engine::EventCustom*) { result = 1; });
    ResourceManager::getInstance()->updateAssets("manifests/" + std::string(argv[3]) + ".manifest");
    for (int frame = 0; frame < 30000 && result == 2; ++frame) {
        headless.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ResourceManager::getInstance()->killAM();
    headless.frames(1);
    return result;
}
