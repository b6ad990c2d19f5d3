#include "content/ManifestCommand.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "content/FileBytes.h"
#include "engine/assets/AssetsUpdateJob.h"
#include "engine/assets/ConfinedPath.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/Sha256.h"
#include "engine/text/PercentEscapes.h"
#include "engine/text/Utf8.h"

namespace content {

const char* const ManifestCommand::USAGE =
    "usage: brivo-content manifest PACK-DIR VERSION URL\n"
    "\n"
    "Builds the manifest of a downloadable pack: every file under PACK-DIR with its SHA-256 and size.\n"
    "URL is the pack folder's address on the content server, ending in the pack's name (for example\n"
    "http://127.0.0.1:8000/packs/theme02): the manifest names URL/ for the files, URL.manifest for itself\n"
    "and URL.version for the version file. Characters a URL cannot hold as they are (a space, quotes,\n"
    "letters outside ASCII) must be written percent-escaped (%20). Writes PACK-DIR.manifest and\n"
    "PACK-DIR.version beside the folder, and prints the manifest the application ships for the pack\n"
    "(version 0.0.0, no files), to be kept as assets/manifests/PACK.manifest.\n";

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

// Why the URL cannot go into a manifest as it is, with the position (counted from 1) of the first character a URL
// can only carry escaped: a space, a quote, a control character, a letter outside ASCII, a '%' not followed by two
// hex digits. "" for a URL of letters, digits, escapes and the marks a URL may hold.
std::string unescapedCharacterProblem(const std::string& url) {
    static const std::string MARKS = "-._~:/?#[]@!$&'()*+,;=";
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        // Every character before this one is ASCII, so the byte's place is the character's.
        const std::string at = " at character " + std::to_string(i + 1);
        if (byte == '%') {
            if (i + 2 < url.size() && engine::hexDigitValue(url[i + 1]) >= 0 && engine::hexDigitValue(url[i + 2]) >= 0)
                continue;
            return "a '%' not followed by two hex digits" + at + " (write a '%' itself as %25)";
        }
        if (byte < 0x80) {
            if (std::isalnum(byte) || MARKS.find(static_cast<char>(byte)) != std::string::npos) continue;
            const std::string shown = byte == ' '                   ? "a space"
                                      : byte < 0x20 || byte == 0x7f ? "a control character"
                                                                    : std::string("'") + static_cast<char>(byte) + "'";
            return shown + at + " (write it as " + engine::percentEscaped(url.substr(i, 1)) + ")";
        }
        // A letter outside ASCII goes escaped byte by byte; bytes that are no UTF-8 are no text at all.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        const std::string sequence = url.substr(i, length);
        std::u32string decoded;
        if (!engine::utf8ToUtf32(sequence, decoded)) return "a byte that is no UTF-8 text" + at;
        return "'" + sequence + "'" + at + " (write it as " + engine::percentEscaped(sequence) + ")";
    }
    return "";
}

// Every regular file of the folder by its '/' path, sorted; a name the game would refuse is an error.
std::optional<engine::Manifest::Assets> packFiles(const fs::path& folder, std::ostream& err) {
    engine::Manifest::Assets assets;
    std::error_code error;
    std::string root = folder.string() + "/";
    for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (entry->is_directory() && !entry->is_symlink()) continue;
        std::string relative = fs::relative(entry->path(), folder).generic_string();
        std::string reason;
        if (engine::AssetsUpdateJob::isReservedName(relative)) {
            err << "brivo-content: " << entry->path().string()
                << ": a name the asset manager keeps for its own files; devices refuse the pack\n";
            return std::nullopt;
        }
        if (!entry->is_regular_file() || entry->is_symlink() ||
            !engine::ConfinedPath::resolve(root, relative, engine::ConfinedPath::Mode::CHECK, reason)) {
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
    if (!isPlainText(version)) {
        err << "brivo-content: the version must be UTF-8 text without control characters, quotes or backslashes\n";
        return 1;
    }
    // The device fetches from the URL as it is written; one it cannot carry fails every file of the pack.
    if (const std::string problem = unescapedCharacterProblem(url); !problem.empty()) {
        err << "brivo-content: the URL holds " << problem << ": " << url << "\n";
        return 1;
    }
    fs::path whole = fs::absolute(folder).lexically_normal();
    std::string packName = (whole.has_filename() ? whole : whole.parent_path()).filename().string();
    const std::size_t lastSlash = url.rfind('/');
    if (engine::percentDecoded(url.substr(lastSlash + 1)) != packName) {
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
    std::string shipped = manifest.toJson();
    manifest.setVersion(version);
    engine::Manifest versionFile;
    versionFile.setVersion(version);
    for (const auto& [id, asset] : *assets) manifest.setAsset(id, asset);

    std::string base = folder.string();
    if (!FileBytes::write(base + ".manifest", manifest.toJson() + "\n") ||
        !FileBytes::write(base + ".version", versionFile.toJson() + "\n")) {
        err << "brivo-content: cannot write " << base << ".manifest or .version\n";
        return 1;
    }
    out << shipped << "\n";
    return 0;
}

}  // namespace content
