#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>

#include "kit/FaultLog.h"
#include "kit/SceneEvents.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

namespace kit {

// What a button does when pressed; the sender is the pressed item. Empty = nothing.
using MenuCallback = std::function<void(engine::Ref* sender)>;

// The scene-file side of a screen or popup: a class that is an engine node derives from this too,
// loads its scene files, answers their elements and callback texts, and plays their events.
class NodeExt {
public:
    NodeExt() = default;
    NodeExt(const NodeExt&) = delete;
    NodeExt& operator=(const NodeExt&) = delete;
    virtual ~NodeExt() = default;

    // False when the object is not also an engine node.
    bool init();
    // Builds the file's nodes as children of this node; false (logged) when the file cannot be read.
    bool load(const std::string& path);

    // Offered every element of a loaded file before the kit builds it; true = handled here.
    virtual bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element);
    // Asked once per button for its callback text; the default knows none.
    virtual MenuCallback get_callback_by_description(const std::string& text);

    // Plays the event list of that name; a name no file declared does nothing.
    void runEvent(const std::string& name);
    // The descendant at a "/"-separated path of names, or null.
    engine::Node* getChildByPath(const std::string& path) const;
    // The same, logging a missing node (the first name not found) once per visit as `where: node "a/b" is missing`.
    engine::Node* findChildByPath(const std::string& path, const std::string& where) const;
    // Where the faults of this screen's files are logged, each once per visit: the loads, the event steps and the
    // screen's own lookups write here. A load while the screen is not in the running scene starts a visit.
    FaultLog& getFaultLog() const { return _faultLog; }
    // Attaches the effects whose attachment the loaded files deferred.
    virtual void applyAllLoadedEffects();

    SceneEvents& getEvents() { return _events; }

protected:
    engine::Node* asNode() const;

private:
    void runEvent(const std::string& name, int depth);
    void runStep(const EventStep& step, int depth);

    SceneEvents _events;
    // A record of what was logged, not of the screen's state: lookups that only read may add to it.
    mutable FaultLog _faultLog;
};

}  // namespace kit
