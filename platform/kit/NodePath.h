#pragma once

#include <string>

namespace engine {
class Node;
}

namespace kit {

// The descendant of `from` reached by "/"-separated child names ("header/headerMenu/mute");
// "" is `from` itself, empty pieces are ignored, and null means some name was not found. `missing`, when given,
// receives the path up to and including the first name that was not found ("header/headerMenu").
engine::Node* findNodeByPath(engine::Node* from, const std::string& path, std::string* missing = nullptr);

}  // namespace kit
