#include "GameFolders.h"

#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace testsupport {

GameFolders::GameFolders() : _assets(_dir.path() / "assets"), _writable(_dir.path() / "writable") {
    std::filesystem::create_directories(_assets);
    std::filesystem::create_directories(_writable);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(_writable.string() + "/");
    files->setSearchPaths({});
    files->setAssetRootPath(_assets.string());
    // A store still open from an earlier case in the same process would keep that case's file and values.
    engine::UserDefault::destroyInstance();
}

std::filesystem::path GameFolders::writeAsset(const std::string& relativePath, const std::string& content) const {
    return _dir.write("assets/" + relativePath, content);
}

}  // namespace testsupport
