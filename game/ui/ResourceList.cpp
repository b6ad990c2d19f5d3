/*
 * Turns a resource list from XML into named groups of (path, name) pairs, passing each path
 * through an optional mapping such as localizedResourcePath.
 */
#include "ui/ResourceList.h"

#include "kit/Macros.h"
#include "shell/Language.h"

void readResourceGroups(const pugi::xml_node& resources, ResourceGroups& groups,
                        const std::function<std::string(const std::string&)>& mapPath) {
    for (pugi::xml_node group : resources.children()) {
        // Comments and text between the tags are nodes too and would otherwise become groups with
        // an empty name.
        if (group.type() != pugi::node_element) continue;
        std::vector<std::pair<std::string, std::string>> items;
        for (pugi::xml_node item : group.children()) {
            if (item.type() != pugi::node_element) continue;
            std::string path = item.attribute("path").value();
            items.emplace_back(mapPath ? mapPath(path) : path, item.attribute("name").value());
        }
        groups[group.attribute("name").value()] = std::move(items);
    }
}

std::string localizedResourcePath(const std::string& path) {
    // Texts come first, so macros inside a translated path are expanded as well.
    return kit::Macros::parse(Language::getInstance()->string(path));
}
