#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {

// One pack's manifest: its version, where the newer copies live and the files that make it up.
// Plain value; parsed from and written to a JSON document.
class Manifest {
public:
    struct Asset {
        // Lower-case hex SHA-256 of the file as served.
        std::string sha256;
        uint64_t size = 0;
        // A zip archive unpacked into the asset's folder once downloaded.
        bool compressed = false;

        bool operator==(const Asset& other) const {
            return sha256 == other.sha256 && size == other.size && compressed == other.compressed;
        }
    };

    // Keys are the asset ids: paths relative to the storage folder, '/' separated.
    using Assets = std::map<std::string, Asset>;

    // Parses a manifest or a version file (which may hold only "version"); nullopt with `error` set otherwise.
    static std::optional<Manifest> parse(const std::string& json, std::string& error);
    // Orders dotted versions part by part, numbers numerically ("1.10" > "1.9"), other parts as text;
    // missing parts count as 0. Negative, zero or positive like strcmp.
    static int compareVersions(const std::string& left, const std::string& right);

    std::string toJson() const;

    // False for a default-constructed manifest: no document was read.
    bool isLoaded() const { return _loaded; }

    const std::string& getVersion() const { return _version; }
    const std::string& getPackageUrl() const { return _packageUrl; }
    const std::string& getRemoteManifestUrl() const { return _remoteManifestUrl; }
    const std::string& getRemoteVersionUrl() const { return _remoteVersionUrl; }
    const Assets& getAssets() const { return _assets; }

    void setVersion(std::string version) { _version = std::move(version); }
    void setPackageUrl(std::string url) { _packageUrl = std::move(url); }
    void setRemoteManifestUrl(std::string url) { _remoteManifestUrl = std::move(url); }
    void setRemoteVersionUrl(std::string url) { _remoteVersionUrl = std::move(url); }
    void setAsset(const std::string& id, const Asset& asset) { _assets[id] = asset; }
    void removeAsset(const std::string& id) { _assets.erase(id); }
    // Only in a device's stored manifest: an asset file's modification time ("seconds.nanoseconds") when it was
    // installed, by which a later update trusts the unchanged file without reading it; "" when none.
    std::string getInstalledStamp(const std::string& id) const;
    void setInstalledStamp(const std::string& id, std::string stamp) { _installed[id] = std::move(stamp); }

private:
    bool _loaded = false;
    std::string _version;
    std::string _packageUrl;
    std::string _remoteManifestUrl;
    std::string _remoteVersionUrl;
    Assets _assets;
    std::map<std::string, std::string> _installed;
};

}  // namespace engine
