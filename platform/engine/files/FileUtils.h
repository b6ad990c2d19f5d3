#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/Value.h"

namespace engine {

class AssetSource;

// Finds and reads asset files by relative name and owns the writable folder.
// Lookup order: search paths that lie inside the writable path (downloaded files), then the other search paths,
// each in the order given, then the shipped asset root, then the asset source (the phone's package). Relative names
// never reach outside these roots.
// Main thread, or any thread once the paths are set: lookups and reads do not change the object.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Forgets every path; the next getInstance() starts from the defaults.
    static void destroyInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const;

    // The folder of the shipped assets, searched after every search path and kept when the search list changes.
    void setAssetRootPath(const std::string& path);
    std::string getAssetRootPath() const;
    // Shipped assets that are no files on disk, searched last; their full paths start with PACKAGED_PREFIX. Set it
    // before any other thread reads; null removes it. destroyInstance() removes it too.
    static constexpr const char* PACKAGED_PREFIX = "package:";
    static void setAssetSource(std::shared_ptr<const AssetSource> source);

    // Created on first use when missing; defaults to $XDG_DATA_HOME/brivo/ (or ~/.local/share/brivo/).
    void setWritablePath(const std::string& path);
    // Always ends with '/'.
    std::string getWritablePath() const;

    // Full path of the first regular file found for the name, or "" when none is found or the name is refused.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Whole file as bytes; "" when absent.
    std::string getStringFromFile(const std::string& filename) const;
    // Whole file as bytes; nullopt when absent or unreadable.
    std::optional<std::string> readFile(const std::string& filename) const;
    // Whole file by a path that fullPathForFilename returned, a packaged one too. Reads no search path, so any
    // thread may call it.
    static std::optional<std::string> readFullPath(const std::string& fullPath);
    // Root dictionary of a property-list file; empty, with one log line naming the path, when missing or malformed.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    // Writes through a temp file in the same folder that is flushed and renamed over the target, so readers see
    // the old or the new content, never a part; creates missing parent folders.
    bool writeFileAtomically(const std::string& fullPath, const std::string& data) const;

private:
    FileUtils();

    // Resolves the roots once per change of a path rather than on every lookup: a root given relative to the
    // working folder is taken from the folder current when it is set.
    void resolveRoots();
    bool isInsideSomeRoot(const std::string& normalizedPath) const;

    std::vector<std::string> _searchPaths;
    std::string _assetRootPath;
    std::string _writablePath;
    // Absolute, normal and ending in '/': the lookup order, and what absolute paths may lie in.
    std::vector<std::string> _lookupRoots;
    std::vector<std::string> _confinementRoots;
};

}  // namespace engine
