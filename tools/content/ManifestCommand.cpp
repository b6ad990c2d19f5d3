/*
 * Turns a pack folder and its web address into the manifests that updates work from. run() checks
 * the arguments, packFiles() walks the folder and hashes what it finds, then two files are written
 * beside the folder and a third text goes to `out`. A single Manifest object is serialised twice
 * while it is being filled, so the order of the setters matters. Writing starts after the whole
 * folder has been read, so a refused file leaves earlier output untouched. The status is 2 for a
 * wrong argument count, 1 for refused input or a failed read or write, 0 on success.
 */
#include "content/ManifestCommand.h"

#include <filesystem>
#include <optional>

#include "content/FileBytes.h"
#include "engine/assets/AssetsUpdateJob.h"
#include "engine/assets/ConfinedPath.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/Sha256.h"
#include "engine/text/Utf8.h"

namespace content {

const char* const ManifestCommand::USAGE =
    "usage: brivo-content manifest PACK-DIR VERSION URL\n"
    "\n"
    "Builds the manifest of a downloadable pack: every file under PACK-DIR with its SHA-256 and size.\n"
    "URL is the pack folder's address on the content server, ending in the pack's name (for example\n"
    "http://127.0.0.1:8000/packs/theme02): the manifest names URL/ for the files, URL.manifest for itself\n"
    "and URL.version for the version file. Writes PACK-DIR.manifest and PACK-DIR.version beside the folder,\n"
    "and prints the manifest the application ships for the pack (version 0.0.0, no files), to be kept as\n"
    "assets/manifests/PACK.manifest.\n";

namespace {

namespace fs = std::filesystem;

bool isWebUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Text that goes into the manifest as it is and is compared on the device: UTF-8 without control characters,
// quotes or backslashes, so the JSON stays valid and reads back the same everywhere.
bool isPlainText(const std::string& text) {
    std::u32string characters;
    if (!engine::utf8ToUtf32(text, characters)) return false;
    for (char32_t c : characters) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') return false;
    }
    return true;
}

// Every regular file of the folder by its '/' path, sorted; a name the game would refuse is an error.
std::optional<engine::Manifest::Assets> packFiles(const fs::path& folder, std::ostream& err) {
    engine::Manifest::Assets assets;
    std::error_code error;
    std::string root = folder.string() + "/";
    // The error_code overloads report a failed step in `error` instead of throwing. The loop then
    // stops early, so `error` has to be looked at again below before the list counts as complete.
    for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        // Real folders are passed over because the iterator descends into them by itself. A link
        // to a folder is not skipped here: it falls through to the plain-file test and is refused.
        if (entry->is_directory() && !entry->is_symlink()) continue;
        std::string relative = fs::relative(entry->path(), folder).generic_string();
        std::string reason;
        if (engine::AssetsUpdateJob::isReservedName(relative)) {
            err << "brivo-content: " << entry->path().string()
                << ": a name the asset manager keeps for its own files; devices refuse the pack\n";
            return std::nullopt;
        }
        // resolve() runs last and fills `reason`. When the entry is a link or not a regular file,
        // `reason` stays empty and the message leaves out the brackets.
        if (!entry->is_regular_file() || entry->is_symlink() ||
            !engine::ConfinedPath::resolve(root, relative, false, reason)) {
            err << "brivo-content: " << entry->path().string() << ": not a plain file the game can download"
                << (reason.empty() ? "" : " (" + reason + ")") << "\n";
            return std::nullopt;
        }
        auto bytes = FileBytes::read(entry->path().string());
        if (!bytes) {
            err << "brivo-content: " << entry->path().string() << ": cannot read\n";
            return std::nullopt;
        }
        assets[relative] = {engine::Sha256::ofBytes(*bytes), bytes->size(), false};
    }
    if (error) {
        err << "brivo-content: " << folder.string() << ": " << error.message() << "\n";
        return std::nullopt;
    }
    return assets;
}

}  // namespace

int ManifestCommand::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 3) {
        err << USAGE;
        return 2;
    }
    fs::path folder = fs::path(arguments[0]).lexically_normal();
    // "packs/theme02/" has an empty file name, so the parent path "packs/theme02" is taken.
    // Without this, base + ".manifest" would land inside the folder instead of beside it.
    if (folder.filename().empty()) folder = folder.parent_path();
    const std::string& version = arguments[1];
    std::string url = arguments[2];
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (!fs::is_directory(folder)) {
        err << "brivo-content: " << arguments[0] << ": not a folder\n";
        return 1;
    }
    if (version.empty() || !isWebUrl(url)) {
        err << "brivo-content: the version must not be empty and the URL must start with http:// or https://\n";
        return 1;
    }
    if (!isPlainText(version) || !isPlainText(url)) {
        err << "brivo-content: the version and the URL must be UTF-8 text without control characters, quotes or "
               "backslashes\n";
        return 1;
    }
    // The name is taken from the absolute path so that a relative argument such as "." still gives
    // the folder's real name to compare with the URL.
    fs::path whole = fs::absolute(folder).lexically_normal();
    std::string packName = (whole.has_filename() ? whole : whole.parent_path()).filename().string();
    // The length test comes first because the subtractions below would wrap around on a shorter
    // URL. The character before the name must be a slash: for theme02, ".../packs/theme02" passes
    // and ".../packs/mytheme02" does not.
    if (url.size() <= packName.size() || url.compare(url.size() - packName.size(), packName.size(), packName) != 0 ||
        url[url.size() - packName.size() - 1] != '/') {
        err << "brivo-content: the URL must end in the pack folder's name (.../" << packName << ")\n";
        return 1;
    }
    auto assets = packFiles(folder, err);
    if (!assets) return 1;

    engine::Manifest manifest;
    manifest.setPackageUrl(url + "/");
    manifest.setRemoteManifestUrl(url + ".manifest");
    manifest.setRemoteVersionUrl(url + ".version");
    manifest.setVersion("0.0.0");
    // Must be serialised here, before the real version and the files are set on the same object;
    // later it would no longer be the empty 0.0.0 manifest to ship.
    std::string shipped = manifest.toJson();
    manifest.setVersion(version);
    engine::Manifest versionFile;
    versionFile.setVersion(version);
    for (const auto& [id, asset] : *assets) manifest.setAsset(id, asset);

    std::string base = folder.string();
    // The version file is not attempted when the manifest fails. If the second write fails, the
    // new manifest stays on disk beside whatever version file was there.
    if (!FileBytes::write(base + ".manifest", manifest.toJson() + "\n") ||
        !FileBytes::write(base + ".version", versionFile.toJson() + "\n")) {
        err << "brivo-content: cannot write " << base << ".manifest or .version\n";
        return 1;
    }
    out << shipped << "\n";
    return 0;
}

}  // namespace content
