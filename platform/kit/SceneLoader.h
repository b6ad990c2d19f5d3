#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "kit/ElementReader.h"

namespace engine {
class Node;
}

namespace kit {

class FaultLog;
class NodeExt;
class SceneDocument;

// Builds nodes from scene files. The owner, when there is one, is offered every element first,
// resolves the buttons' callback texts and keeps the declared events; event targets are paths
// from it.
class SceneLoader {
public:
    explicit SceneLoader(NodeExt* owner);

    // Builds the nodes a file describes as children of `parent`; false when it cannot be read.
    bool loadInto(engine::Node* parent, const std::string& path);
    // The one node a file describes (autoreleased), or null, logged, when it describes none or several.
    engine::Node* loadNode(const std::string& path);

private:
    std::shared_ptr<SceneDocument> open(const std::string& path, const std::string& from);
    std::vector<engine::Node*> handle(const SceneDocument& document, const pugi::xml_node& element,
                                      engine::Node* parent);
    std::vector<engine::Node*> handleChildren(const SceneDocument& document, const pugi::xml_node& element,
                                              engine::Node* parent);
    std::vector<engine::Node*> include(const SceneDocument& document, const pugi::xml_node& element,
                                       engine::Node* parent);
    engine::Node* build(const SceneDocument& document, const pugi::xml_node& element, engine::Node* parent);
    void bindCallback(const ElementReader& reader, engine::Node* node);
    // The owner's fault log, which writes each fault once per visit; null without an owner.
    FaultLog* faults() const;
    void report(const std::string& line) const;

    NodeExt* _owner;
    std::vector<std::string> _openFiles;
    // Elements open around the one being handled, included files counted in.
    size_t _depth = 0;
    VisibleArea _area;
};

}  // namespace kit
