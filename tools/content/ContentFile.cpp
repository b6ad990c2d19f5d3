/*
 * Loads the text files the content tools work on, keeping the raw bytes of each file beside the
 * lines cut from them. A word folder is a pair of such files, and one unreadable file fails the
 * whole folder.
 */
#include "content/ContentFile.h"

#include <filesystem>

#include "content/FileBytes.h"
#include "content/LineReader.h"

namespace content {

std::optional<ContentFile> ContentFile::read(const std::string& path) {
    std::optional<std::string> bytes = FileBytes::read(path);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines = LineReader::splitLines(*bytes);
    // The lines are split off first, because the move empties the bytes they are cut from.
    return ContentFile{path, std::move(*bytes), std::move(lines)};
}

std::string WordFolder::languageOfFolder(const std::string& folder) {
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    // A trailing slash leaves the file name empty: "words/en/" steps up to "words/en" and gives
    // "en".
    if (path.filename().empty()) path = path.parent_path();
    return path.filename().string();
}

std::optional<WordFolder> WordFolder::read(const std::string& folder, const std::optional<std::string>& language,
                                           std::ostream& err) {
    std::optional<ContentFile> group = ContentFile::read(folder + "/group.txt");
    std::optional<ContentFile> words = ContentFile::read(folder + "/words.txt");
    for (const auto* file : {&group, &words}) {
        if (!*file) {
            err << folder << "/" << (file == &group ? "group.txt" : "words.txt") << ": error: cannot read the file\n";
            return std::nullopt;
        }
    }
    return WordFolder{language.value_or(languageOfFolder(folder)), std::move(*group), std::move(*words)};
}

}  // namespace content
