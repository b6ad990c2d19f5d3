// Arbitrary bytes as the stored "packs" text, then every progress operation over it: nothing may crash or throw,
// and the document must stay an object that reads back from the store.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"

namespace {

void requireObject(const picojson::value& document) {
    if (!document.is<picojson::object>()) std::abort();
}

void requireStoredObject() {
    picojson::value stored;
    std::string error = picojson::parse(stored, engine::UserDefault::getInstance()->getStringForKey("packs", "{}"));
    if (!error.empty()) std::abort();
    requireObject(stored);
}

std::string& folder() {
    static std::string path;
    return path;
}

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

void prepareFolders() {
    // Memory-backed when the system has it: every set is flushed, and the fuzzer makes millions.
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "brivo-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder() = pattern;
    std::atexit(removeFolder);
    engine::FileUtils::getInstance()->setWritablePath(pattern + "/");
    engine::FileUtils::getInstance()->setSearchPaths({pattern});
    engine::setLogSink([](const std::string&) {});
    PackConfig::getInstance()->levelsCount = 540;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (prepareFolders(), true);
    (void)prepared;

    engine::UserDefault::getInstance()->setStringForKey("packs",
                                                        std::string(reinterpret_cast<const char*>(data), size));
    Session session;
    requireObject(session.packs);

    // Every member name of what was read, so damaged entries are met as well as missing ones.
    std::vector<std::string> packs = {"main", "other"};
    for (const auto& member : session.packs.get<picojson::object>()) packs.push_back(member.first);

    for (const std::string& pack : packs) {
        session.getIconsTotalForPack(pack);
        session.getAnsweredInLevel(pack, 1);
        session.currentPack = pack;
        session.answerIcon(1);
        requireObject(session.packs);
        session.initializeNewPackWithCurrent();
        session.rightAnswer(2);
        session.skip(3);
        requireObject(session.packs);
    }
    session.importOriginalPackInfo({{0, 50}, {1, 12}});
    requireObject(session.packs);
    session.populateWithOldUserObject({1, "u", "n", 1, "f"});
    session.wrongAnswer();
    session.useHint(1);
    session.rewardedVideoCompleted();
    session.hardReset();
    requireObject(session.packs);
    requireStoredObject();
    return 0;
}
