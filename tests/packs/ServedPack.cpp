/*
 * Builds a pack's manifest from its file contents and writes files, manifest and version file into
 * the served folder, so that the three agree. manifestOf writes nothing itself.
 */
#include "ServedPack.h"

#include <filesystem>

#include "engine/assets/Sha256.h"

namespace packtest {

ServedPack::ServedPack(const testsupport::TempDir& root, std::string pack, std::string baseUrl)
    : _root(root), _pack(std::move(pack)), _baseUrl(std::move(baseUrl)) {}

engine::Manifest ServedPack::manifestOf(const std::string& version, const Files& files,
                                        const std::set<std::string>& archives) const {
    engine::Manifest manifest;
    manifest.setVersion(version);
    manifest.setPackageUrl(_baseUrl + "packs/" + _pack + "/");
    manifest.setRemoteManifestUrl(_baseUrl + manifestPath());
    manifest.setRemoteVersionUrl(_baseUrl + versionPath());
    for (const auto& [id, content] : files) {
        // Hash and size describe the bytes as served, so for an archive they are those of the zip,
        // not of its unpacked files.
        manifest.setAsset(id, {engine::Sha256::ofBytes(content), content.size(), archives.count(id) != 0});
    }
    return manifest;
}

void ServedPack::publish(const std::string& version, const Files& files, const std::set<std::string>& archives) {
    // Clears files that the new version no longer has. A missing folder is no error, so the first
    // publish works too.
    std::filesystem::remove_all(_root.path() / "packs" / _pack);
    for (const auto& [id, content] : files) _root.write(path(id), content);
    _root.write(manifestPath(), manifestOf(version, files, archives).toJson());
    _root.write(versionPath(), "{\"version\": \"" + version + "\"}");
}

}  // namespace packtest
