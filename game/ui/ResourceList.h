#pragma once

#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

// The groups of a loader's "resources" element: group name -> (path, name) of each item, in file order.
// Tags are not examined; a missing attribute reads as "". A group named again replaces the earlier list.
using ResourceGroups = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// Reads the groups into `groups`; each item's path goes through `mapPath` (the path as written when empty).
void readResourceGroups(const pugi::xml_node& resources, ResourceGroups& groups,
                        const std::function<std::string(const std::string&)>& mapPath = {});

// A path of the shared or the challenge's resource list: through the language's texts, then macro expansion.
std::string localizedResourcePath(const std::string& path);
