/*
 * Turns asset names into full paths, then reads or writes whole files at them. The path setters
 * rebuild two lists through resolveRoots: the folders a relative name is looked up in, and the
 * folders an absolute path must lie inside. Reads by name go through fullPathForFilename, which
 * tries the folders on disk before the asset source and marks a packaged hit with a prefix, so
 * that readFullPath knows where to read it. The paths belong to the single instance, while the
 * asset source is shared by the whole process under its own mutex.
 */
#include "engine/files/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/files/AssetSource.h"
#include "engine/files/FileIo.h"
#include "engine/files/PropertyListReader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// Apart from the instance: the texture decoder reads through it on its own thread.
std::mutex assetSourceMutex;
std::shared_ptr<const AssetSource> assetSourceSlot;

// Copies the pointer under the lock and reads outside it. The caller's copy keeps the source alive
// even if setAssetSource replaces it meanwhile.
std::shared_ptr<const AssetSource> currentAssetSource() {
    std::lock_guard<std::mutex> lock(assetSourceMutex);
    return assetSourceSlot;
}

bool isPackagedPath(const std::string& path) {
    // compare clips the count to the path's length, so a path shorter than the prefix is simply
    // unequal.
    return path.compare(0, std::strlen(FileUtils::PACKAGED_PREFIX), FileUtils::PACKAGED_PREFIX) == 0;
}

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (dataHome && *dataHome) return withTrailingSlash(dataHome) + "brivo/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withTrailingSlash(home) + ".local/share/brivo/";
    return "./";
}

// Absolute, with "." and ".." folded, for comparing where a path points.
std::string canonicalText(const std::string& path) {
    // Folds the text only and follows no symbolic links. If the current folder cannot be found, a
    // relative path stays relative.
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error) absolute = fs::path(path);
    return absolute.lexically_normal().string();
}

bool startsWithFolder(const std::string& path, const std::string& folder) {
    // The slash makes the match end at a folder boundary: "/data/app" does not contain
    // "/data/app2/x".
    std::string prefix = withTrailingSlash(folder);
    return path.compare(0, prefix.size(), prefix) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::unique_ptr<FileUtils>& instance = instanceSlot();
    if (!instance) instance.reset(new FileUtils());
    return instance.get();
}

void FileUtils::destroyInstance() {
    // Pointers from getInstance dangle after this; the next getInstance builds a new instance with
    // default paths.
    instanceSlot().reset();
    setAssetSource(nullptr);
}

void FileUtils::setAssetSource(std::shared_ptr<const AssetSource> source) {
    std::lock_guard<std::mutex> lock(assetSourceMutex);
    assetSourceSlot = std::move(source);
}

FileUtils::FileUtils() : _writablePath(defaultWritablePath()) {
    resolveRoots();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const std::string& path : paths) addSearchPath(path);
    // Needed for an empty list, where no addSearchPath call has rebuilt the roots.
    resolveRoots();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty()) return;
    std::string folder = withTrailingSlash(path);
    // Stored paths all end in a slash, so "res" and "res/" are the same entry. A folder already
    // listed keeps its place, even with front set.
    for (const std::string& existing : _searchPaths) {
        if (existing == folder) return;
    }
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), folder);
    } else {
        _searchPaths.push_back(folder);
    }
    resolveRoots();
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    return _searchPaths;
}

void FileUtils::setAssetRootPath(const std::string& path) {
    _assetRootPath = withTrailingSlash(path);
    resolveRoots();
}

std::string FileUtils::getAssetRootPath() const {
    return _assetRootPath;
}

void FileUtils::setWritablePath(const std::string& path) {
    _writablePath = path.empty() ? std::string("./") : withTrailingSlash(path);
    resolveRoots();
}

std::string FileUtils::getWritablePath() const {
    return _writablePath;
}

// Folders under the writable path go ahead of the others, so a downloaded file hides a shipped one
// of the same name; order within each group is kept. With current folder "/app", writable path
// "/w/" and search paths "res/", "/w/patch/", lookup tries "/w/patch/" and then "/app/res/".
void FileUtils::resolveRoots() {
    const std::string writable = withTrailingSlash(canonicalText(_writablePath));
    std::vector<std::string> downloaded;
    std::vector<std::string> shipped;
    for (const std::string& path : _searchPaths) {
        std::string where = withTrailingSlash(canonicalText(path));
        (startsWithFolder(where, writable) ? downloaded : shipped).push_back(where);
    }
    if (!_assetRootPath.empty()) {
        bool listed = false;
        for (const std::string& path : _searchPaths) listed = listed || path == _assetRootPath;
        // An asset root not among the search paths comes last; a listed one keeps its own rank.
        if (!listed) shipped.push_back(withTrailingSlash(canonicalText(_assetRootPath)));
    }
    downloaded.insert(downloaded.end(), shipped.begin(), shipped.end());
    _lookupRoots = std::move(downloaded);
    _confinementRoots = _lookupRoots;
    // The writable path itself admits absolute paths but is not searched for relative names.
    _confinementRoots.push_back(writable);
}

bool FileUtils::isInsideSomeRoot(const std::string& normalizedPath) const {
    for (const std::string& root : _confinementRoots) {
        if (startsWithFolder(normalizedPath, root)) return true;
    }
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // The source is taken under its lock only where it is read, not on every lookup the folders answer.
    if (isPackagedPath(filename)) {
        std::shared_ptr<const AssetSource> packaged = currentAssetSource();
        return packaged && packaged->isFile(filename.substr(std::strlen(PACKAGED_PREFIX))) ? filename : "";
    }
    if (filename.front() == '/') {
        // Folding comes before the check, so "/app/res/../../etc/x" is judged as "/etc/x".
        std::string normalized = fs::path(filename).lexically_normal().string();
        if (!isInsideSomeRoot(normalized)) {
            log("FileUtils: refused [%s]: outside the asset folders and the writable path", filename.c_str());
            return "";
        }
        return isRegularFile(normalized) ? normalized : "";
    }
    fs::path relative = fs::path(filename).lexically_normal();
    if (relative.empty() || relative == ".") return "";
    // Normalizing leaves ".." only at the front of a relative path: "a/../b" becomes "b" and
    // passes, "a/../../b" becomes "../b" and is refused.
    if (*relative.begin() == "..") {
        log("FileUtils: refused [%s]: climbs out of the asset folders", filename.c_str());
        return "";
    }
    // The roots are absolute and normal and the name is normal and stays below them, so the joined path is the
    // absolute path already: callers hand it back to the lookup (a font reads its file by it).
    std::string name = relative.string();
    for (const std::string& root : _lookupRoots) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) return candidate;
    }
    std::shared_ptr<const AssetSource> packaged = currentAssetSource();
    if (packaged && packaged->isFile(name)) return PACKAGED_PREFIX + name;
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    // A missing file and an empty one both give ""; readFile tells them apart.
    return readFile(filename).value_or(std::string());
}

std::optional<std::string> FileUtils::readFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return readFullPath(path);
}

// Expects a path from fullPathForFilename, since it does no lookup or root check itself. Uses no
// instance state.
std::optional<std::string> FileUtils::readFullPath(const std::string& fullPath) {
    if (isPackagedPath(fullPath)) {
        std::shared_ptr<const AssetSource> packaged = currentAssetSource();
        if (!packaged) return std::nullopt;
        return packaged->read(fullPath.substr(std::strlen(PACKAGED_PREFIX)));
    }
    int error = 0;
    return readWholeFile(fullPath, error);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::optional<std::string> bytes = readFile(filename);
    if (!bytes) {
        log("FileUtils: cannot read property list [%s]", filename.c_str());
        return {};
    }
    std::string error;
    std::optional<ValueMap> dictionary = PropertyListReader::readDictionary(*bytes, error);
    if (!dictionary) {
        log("FileUtils: malformed property list [%s]: %s", filename.c_str(), error.c_str());
        return {};
    }
    // The move is spelled out because returning *dictionary alone would copy the map.
    return std::move(*dictionary);
}

// Writes a temporary file beside the target and renames it over the target, so a reader sees the
// old content or the new, not a mix. Staying in the same folder keeps the rename within one file
// system.
bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& data) const {
    fs::path target(fullPath);
    std::string folder = target.parent_path().string();
    std::error_code error;
    // The error is not checked here: if the folder is still missing, mkstemp fails and that is
    // logged.
    if (!folder.empty()) fs::create_directories(folder, error);
    std::string temp = fullPath + ".tmp-XXXXXX";
    // Replaces the six X's in place, so temp then holds the real name.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("FileUtils: cannot write [%s]: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes owner-only files; assets and stores are ordinary files.
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close stands first so that it runs even after a failed write.
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        // written still true here means the rename failed; its errno is taken before unlink can
        // change it.
        if (written) savedErrno = errno;
        ::unlink(temp.c_str());
        log("FileUtils: cannot write [%s]: %s", fullPath.c_str(), std::strerror(savedErrno));
        return false;
    }
    // The rename is an entry in the folder, so the folder needs its own flush to survive a crash.
    syncFolder(folder);
    return true;
}

}  // namespace engine
