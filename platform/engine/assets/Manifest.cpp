/*
 * Turns JSON text into a Manifest and back, and orders version strings. Parsing checks the nesting
 * depth first, then hands the text to picojson, then validates field by field; the first problem
 * ends it with a message and no partial manifest. Writing leaves out optional fields that are
 * empty or false, which parsing reads back as the same defaults. Version comparison works on the
 * text alone and needs no manifest.
 */
#include "engine/assets/Manifest.h"

#include <picojson.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

namespace engine {

namespace {

// picojson recurses per nesting level; deeper documents are refused before it sees them.
constexpr int MAX_NESTING = 16;

// Counts brackets outside strings, so "[[[" inside a string adds nothing; the 17th open level is
// refused. Whether brackets match is left to picojson.
bool nestingWithinLimit(const std::string& json) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MAX_NESTING) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// An absent field is no error and leaves `out` untouched; a field of another type is refused.
bool readOptionalString(const picojson::object& object, const char* name, std::string& out, std::string& error) {
    auto found = object.find(name);
    if (found == object.end()) return true;
    if (!found->second.is<std::string>()) {
        error = std::string("\"") + name + "\" is not a string";
        return false;
    }
    out = found->second.get<std::string>();
    return true;
}

// Also lower-cases the text in place, so digests written in either case are stored alike and
// compare equal as strings.
bool isSha256(std::string& text) {
    if (text.size() != 64) return false;
    for (char& c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

std::optional<Manifest::Asset> readAsset(const std::string& id, const picojson::value& value, std::string& error) {
    if (id.empty()) {
        error = "an asset has an empty path";
        return std::nullopt;
    }
    if (!value.is<picojson::object>()) {
        error = "asset [" + id + "] is not an object";
        return std::nullopt;
    }
    const auto& object = value.get<picojson::object>();
    Manifest::Asset asset;
    auto hash = object.find("sha256");
    // The assignment inside the condition puts the text into the asset first, so the lower-casing
    // in `isSha256` applies to the stored copy.
    if (hash == object.end() || !hash->second.is<std::string>() ||
        !isSha256(asset.sha256 = hash->second.get<std::string>())) {
        error = "asset [" + id + "] has no \"sha256\" of 64 hex digits";
        return std::nullopt;
    }
    auto size = object.find("size");
    // picojson keeps whole numbers as int64_t and others as double, so a size such as 1.5 fails
    // the type test.
    if (size == object.end() || !size->second.is<int64_t>() || size->second.get<int64_t>() < 0) {
        error = "asset [" + id + "] has no \"size\" of zero or more bytes";
        return std::nullopt;
    }
    asset.size = static_cast<uint64_t>(size->second.get<int64_t>());
    auto compressed = object.find("compressed");
    if (compressed != object.end()) {
        if (!compressed->second.is<bool>()) {
            error = "asset [" + id + "] has a \"compressed\" that is not true or false";
            return std::nullopt;
        }
        asset.compressed = compressed->second.get<bool>();
    }
    return asset;
}

// Starts with one part, so the result is never empty: "1.10" gives "1" and "10", "" gives one
// empty part, and "1..2" has an empty part in the middle.
std::vector<std::string> versionParts(const std::string& version) {
    std::vector<std::string> parts(1);
    for (char c : version) {
        if (c == '.') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// An empty part is not a number, so it is compared as text.
bool isNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Compares digit strings without converting them, so no length can overflow. With leading zeros
// gone the longer number is larger: "007" against "10" becomes "7" against "10", which orders
// first.
int compareNumbers(std::string left, std::string right) {
    // For a part of zeros alone the search returns npos; the min turns that into the full length,
    // so "0" and "00" both become empty and compare equal.
    left.erase(0, std::min(left.find_first_not_of('0'), left.size()));
    right.erase(0, std::min(right.find_first_not_of('0'), right.size()));
    if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
    // At equal length, text order is numeric order.
    return left.compare(right);
}

}  // namespace

std::optional<Manifest> Manifest::parse(const std::string& json, std::string& error) {
    if (!nestingWithinLimit(json)) {
        error = "nested too deeply";
        return std::nullopt;
    }
    picojson::value root;
    std::string parseError;
    try {
        parseError = picojson::parse(root, json);
    } catch (const std::exception&) {
        // picojson throws for a number beyond the range of a double.
        parseError = "a number out of range";
    }
    if (!parseError.empty()) {
        // Keeps just the first line of the parser's message; without a newline the whole message
        // is kept.
        error = "not JSON: " + parseError.substr(0, parseError.find('\n'));
        return std::nullopt;
    }
    if (!root.is<picojson::object>()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    const auto& object = root.get<picojson::object>();
    Manifest manifest;
    manifest._loaded = true;
    // The one required field, and it must not be empty. A missing "assets" is accepted and gives
    // an empty map, which lets version files through.
    auto version = object.find("version");
    if (version == object.end() || !version->second.is<std::string>() || version->second.get<std::string>().empty()) {
        error = "no \"version\" string";
        return std::nullopt;
    }
    manifest._version = version->second.get<std::string>();
    if (!readOptionalString(object, "packageUrl", manifest._packageUrl, error) ||
        !readOptionalString(object, "remoteManifestUrl", manifest._remoteManifestUrl, error) ||
        !readOptionalString(object, "remoteVersionUrl", manifest._remoteVersionUrl, error)) {
        return std::nullopt;
    }
    auto assets = object.find("assets");
    if (assets != object.end()) {
        if (!assets->second.is<picojson::object>()) {
            error = "\"assets\" is not an object";
            return std::nullopt;
        }
        for (const auto& [id, value] : assets->second.get<picojson::object>()) {
            auto asset = readAsset(id, value, error);
            // One bad entry refuses the whole document rather than being skipped, so a pack is not
            // updated from an incomplete list.
            if (!asset) return std::nullopt;
            manifest._assets.emplace(id, *asset);
            // The type is certain here: `readAsset` has already refused any value that is not an
            // object.
            const auto& entry = value.get<picojson::object>();
            auto installed = entry.find("installed");
            if (installed == entry.end()) continue;
            if (!installed->second.is<std::string>()) {
                error = "asset [" + id + "] has an \"installed\" that is not text";
                return std::nullopt;
            }
            manifest._installed[id] = installed->second.get<std::string>();
        }
    }
    return manifest;
}

// "1.2" equals "1.2.0" because the missing part becomes "0". A part with other characters makes
// that pair compare as text, so "1.0-beta" orders after "1.0": "0-beta" is longer than "0".
int Manifest::compareVersions(const std::string& left, const std::string& right) {
    auto leftParts = versionParts(left);
    auto rightParts = versionParts(right);
    std::size_t count = std::max(leftParts.size(), rightParts.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::string a = i < leftParts.size() ? leftParts[i] : "0";
        std::string b = i < rightParts.size() ? rightParts[i] : "0";
        int order = isNumber(a) && isNumber(b) ? compareNumbers(a, b) : a.compare(b);
        if (order != 0) return order < 0 ? -1 : 1;
    }
    return 0;
}

// "" also stands for an unknown id, which sends `InstalledFile::isIntact` to the hash.
std::string Manifest::getInstalledStamp(const std::string& id) const {
    auto found = _installed.find(id);
    return found == _installed.end() ? std::string() : found->second;
}

// Walks the assets and looks up their stamps, so a stamp whose asset has been removed is not
// written, although `removeAsset` leaves it in the map.
std::string Manifest::toJson() const {
    picojson::object assets;
    for (const auto& [id, asset] : _assets) {
        picojson::object entry;
        entry["sha256"] = picojson::value(asset.sha256);
        // Stored as int64_t so that it is written as a whole number; `readAsset` refuses a size
        // that comes back as a double.
        entry["size"] = picojson::value(static_cast<int64_t>(asset.size));
        if (asset.compressed) entry["compressed"] = picojson::value(true);
        auto installed = _installed.find(id);
        if (installed != _installed.end() && !installed->second.empty()) {
            entry["installed"] = picojson::value(installed->second);
        }
        assets[id] = picojson::value(entry);
    }
    picojson::object root;
    root["version"] = picojson::value(_version);
    if (!_packageUrl.empty()) root["packageUrl"] = picojson::value(_packageUrl);
    if (!_remoteManifestUrl.empty()) root["remoteManifestUrl"] = picojson::value(_remoteManifestUrl);
    if (!_remoteVersionUrl.empty()) root["remoteVersionUrl"] = picojson::value(_remoteVersionUrl);
    root["assets"] = picojson::value(assets);
    return picojson::value(root).serialize(true);
}

}  // namespace engine
