#pragma once

#include <optional>
#include <string>

namespace content {

// A word typed by a content author, turned into the letters the game shows for it.
class ShownWord {
public:
    // The word in shown capitals, or nothing with `problem` set when it holds a letter the game cannot show.
    static std::optional<std::u32string> fromText(const std::string& utf8, std::string& problem);
};

}  // namespace content
