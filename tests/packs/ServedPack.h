#pragma once

#include <map>
#include <set>
#include <string>

#include "TempDir.h"
#include "engine/assets/Manifest.h"

namespace packtest {

// A pack published in a server's folder: its files under packs/PACK/, with PACK.manifest and PACK.version
// beside them, naming `baseUrl` (the server's address, ending in '/').
class ServedPack {
public:
    using Files = std::map<std::string, std::string>;

    ServedPack(const testsupport::TempDir& root, std::string pack, std::string baseUrl);

    // Replaces what is served by this version and these files, of which `archives` are zip archives the device
    // unpacks ("compressed").
    void publish(const std::string& version, const Files& files, const std::set<std::string>& archives = {});
    engine::Manifest manifestOf(const std::string& version, const Files& files,
                                const std::set<std::string>& archives = {}) const;
    // The URL path of a file of the pack, as the test server counts it.
    std::string path(const std::string& id) const { return "packs/" + _pack + "/" + id; }
    std::string manifestPath() const { return "packs/" + _pack + ".manifest"; }
    std::string versionPath() const { return "packs/" + _pack + ".version"; }

private:
    const testsupport::TempDir& _root;
    std::string _pack;
    std::string _baseUrl;
};

}  // namespace packtest
