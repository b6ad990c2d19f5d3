/*
 * Walks parsed scene files and builds engine nodes from them. loadInto and loadNode open a file
 * and pass its root to handleChildren, which calls handle for each child element; handle picks by
 * tag between nested children, includes, events, effects and build, and build goes back to
 * handleChildren for the node's own content. Each level returns the nodes it made directly, so a
 * caller can count what a file holds. _openFiles and _depth are shared by the whole recursion, so
 * whoever raises them must lower them again.
 */
#include "kit/SceneLoader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Node.h"
#include "kit/EffectsHooks.h"
#include "kit/NodeExt.h"
#include "kit/NodeFactory.h"
#include "kit/SceneDocument.h"

namespace kit {

namespace {

// Files including each other deeper than this are certainly a mistake.
constexpr size_t MAX_INCLUDE_DEPTH = 16;
// Screens nest a handful of levels; a file nesting far deeper would exhaust the stack while it is built.
constexpr size_t MAX_ELEMENT_DEPTH = 64;

// Elements for the screen's own code; without a screen that reads them they are skipped.
bool isScreenData(const char* tag) {
    return std::strcmp(tag, "params") == 0 || std::strcmp(tag, "resources") == 0;
}

}  // namespace

SceneLoader::SceneLoader(NodeExt* owner) : _owner(owner) {
    engine::Director* director = engine::Director::getInstance();
    _area = {director->getVisibleOrigin(), director->getVisibleSize()};
}

std::shared_ptr<SceneDocument> SceneLoader::open(const std::string& path, const std::string& from) {
    std::optional<std::string> bytes = engine::FileUtils::getInstance()->readFile(path);
    if (!bytes) {
        // `from` is the place of the include element, put in front so the message points at the
        // file that asked; a top-level load passes "".
        report((from.empty() ? "" : from + ": ") + "cannot load xmlfile by path [" + path + "]");
        return nullptr;
    }
    std::shared_ptr<SceneDocument> document = SceneDocument::parse(path, *bytes, faults());
    // parse has already reported a malformed document, so callers treat null as handled and add no
    // message.
    return document->empty() ? nullptr : document;
}

bool SceneLoader::loadInto(engine::Node* parent, const std::string& path) {
    std::shared_ptr<SceneDocument> document = open(path, "");
    if (!document) return false;
    // The path stays on the stack while its content is handled, so include can see a file that
    // leads back to itself.
    _openFiles.push_back(path);
    handleChildren(*document, document->root(), parent);
    _openFiles.pop_back();
    return true;
}

engine::Node* SceneLoader::loadNode(const std::string& path) {
    std::shared_ptr<SceneDocument> document = open(path, "");
    if (!document) return nullptr;
    _openFiles.push_back(path);
    std::vector<engine::Node*> nodes = handleChildren(*document, document->root(), nullptr);
    _openFiles.pop_back();
    if (nodes.size() != 1) {
        report(path + ": describes " + std::to_string(nodes.size()) + " nodes where one was expected");
        return nullptr;
    }
    return nodes.front();
}

FaultLog* SceneLoader::faults() const {
    return _owner ? &_owner->getFaultLog() : nullptr;
}

void SceneLoader::report(const std::string& line) const {
    FaultLog::reportTo(faults(), line);
}

std::vector<engine::Node*> SceneLoader::handleChildren(const SceneDocument& document, const pugi::xml_node& element,
                                                       engine::Node* parent) {
    // Checked before the increment, so the early return leaves _depth balanced. The file's root
    // takes the first level: calls entering at depth 0 to 63 go on, and one entering at 64 is
    // skipped with a warning. Included files continue the same count.
    if (_depth >= MAX_ELEMENT_DEPTH) {
        ElementReader(element, document)
            .warn("elements nested deeper than " + std::to_string(MAX_ELEMENT_DEPTH) +
                  " levels; what it holds is skipped");
        return {};
    }
    ++_depth;
    std::vector<engine::Node*> built;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        std::vector<engine::Node*> nodes = handle(document, child, parent);
        // One child can yield several nodes, since a nested scene or an include returns all of its
        // own, so the results are joined into one flat list.
        built.insert(built.end(), nodes.begin(), nodes.end());
    }
    --_depth;
    return built;
}

std::vector<engine::Node*> SceneLoader::handle(const SceneDocument& document, const pugi::xml_node& element,
                                               engine::Node* parent) {
    const char* tag = element.name();
    // The owner comes before the built-in tags: an element it claims is not built here, even when
    // its tag is one that the code below knows.
    if (_owner && _owner->loadXmlEntity(tag, element)) return {};
    // A scene element makes no node of its own; its children join the parent given.
    if (std::strcmp(tag, "scene") == 0) return handleChildren(document, element, parent);
    if (std::strcmp(tag, "include") == 0) return include(document, element, parent);
    if (std::strcmp(tag, "events") == 0) {
        if (_owner) _owner->getEvents().declare(document, element);
        return {};
    }
    if (std::strcmp(tag, "effects") == 0) {
        loadEffects(parent, element, document.location(element));
        return {};
    }
    if (isScreenData(tag)) return {};
    if (!NodeFactory::knows(tag)) {
        ElementReader(element, document).warn("unknown element, skipped");
        return {};
    }
    engine::Node* node = build(document, element, parent);
    return {node};
}

engine::Node* SceneLoader::build(const SceneDocument& document, const pugi::xml_node& element, engine::Node* parent) {
    ElementReader reader(element, document);
    NodeFactory::Built built = NodeFactory::create(reader, _area);
    engine::Node* node = built.node;
    // The node joins its parent before its own children are built. Children go to childParent,
    // which create chooses and may leave null, and then the element's content is not read. finish
    // and the callback wait until the children are in place.
    if (parent) {
        NodeFactory::addToParent(reader, parent, node);
    }
    if (built.childParent) handleChildren(document, element, built.childParent);
    NodeFactory::finish(reader, node);
    bindCallback(reader, node);
    return node;
}

void SceneLoader::bindCallback(const ElementReader& reader, engine::Node* node) {
    // An element without the attribute leaves the node's callback alone, so an included button
    // keeps the one from its own file unless the include names another.
    if (!reader.has("callback") || !NodeFactory::takesCallback(reader, node)) return;
    MenuCallback callback = _owner ? _owner->get_callback_by_description(reader.text("callback")) : nullptr;
    NodeFactory::setCallback(node, std::move(callback));
}

std::vector<engine::Node*> SceneLoader::include(const SceneDocument& document, const pugi::xml_node& element,
                                                engine::Node* parent) {
    ElementReader reader(element, document);
    std::string file = reader.text("file");
    if (file.empty()) {
        reader.warn("needs file");
        return {};
    }
    // Files that are still open count, so including one file twice side by side is allowed. Paths
    // are compared as written.
    if (std::find(_openFiles.begin(), _openFiles.end(), file) != _openFiles.end()) {
        reader.warn("'" + file + "' includes itself; skipped");
        return {};
    }
    // The outermost file counts too: with 16 files open, the first and 15 nested in it, the next
    // include is refused.
    if (_openFiles.size() >= MAX_INCLUDE_DEPTH) {
        reader.warn("includes nested deeper than " + std::to_string(MAX_INCLUDE_DEPTH) + " files; skipped");
        return {};
    }
    std::shared_ptr<SceneDocument> included = open(file, reader.location());
    if (!included) return {};
    _openFiles.push_back(file);
    std::vector<engine::Node*> nodes = handleChildren(*included, included->root(), parent);
    _openFiles.pop_back();
    // Attributes besides "file" are meant for the one node the file brings in.
    bool overrides = std::distance(element.attributes_begin(), element.attributes_end()) > 1;
    // "file" itself is one of the attributes counted: file alone gives 1 and no warning, while
    // file and z give 2, which asks for exactly one node.
    if (nodes.size() != 1 && overrides) {
        reader.warn("its attributes apply only to a file of one node; " + file + " holds " +
                    std::to_string(nodes.size()));
    } else if (nodes.size() == 1) {
        // One button file serves at several places, each with its own action.
        NodeFactory::applyCommon(reader, nodes.front(), _area);
        // The node was finished when its own file was handled, so what the include element states
        // is applied after what that file set.
        NodeFactory::applyEnabled(reader, nodes.front());
        bindCallback(reader, nodes.front());
        // build has already added the node to the parent, so the order is changed in place;
        // without a parent there are no siblings to order against.
        if (reader.has("z") && parent) nodes.front()->setLocalZOrder(reader.integer("z", 0));
    }
    return nodes;
}

}  // namespace kit
