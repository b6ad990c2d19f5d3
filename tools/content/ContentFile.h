#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace content {

// A content file read whole and split into lines the way the game splits it.
struct ContentFile {
    std::string path;
    std::string bytes;
    std::vector<std::string> lines;

    // Nothing when the file cannot be read.
    static std::optional<ContentFile> read(const std::string& path);
};

// A challenge word folder: its group file and scrambled words file, and the language that decides the excluded
// words (the folder's name unless given).
struct WordFolder {
    std::string language;
    ContentFile group;
    ContentFile words;
    // Nothing, with "FOLDER/FILE: error: cannot read the file" on `err`, when a file cannot be read.
    static std::optional<WordFolder> read(const std::string& folder, const std::optional<std::string>& language,
                                          std::ostream& err);
    static std::string languageOfFolder(const std::string& folder);
};

}  // namespace content
