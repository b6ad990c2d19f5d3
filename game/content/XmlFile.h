#pragma once

#include <pugixml.hpp>
#include <string>

// Every XML file of the game (language list, pack configurations, resource lists) is read the same way:
// its bytes through the engine's file lookup, so downloaded pack files shadow the shipped assets, then parsed
// from memory with the default options.
class XmlFile {
public:
    // False, with a log line naming the path, when the file cannot be read; the document is then empty.
    // A file that reads but does not parse leaves whatever pugixml could build, usually nothing.
    static bool load(const std::string& path, pugi::xml_document& document);
};
