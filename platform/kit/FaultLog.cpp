/*
 * Filters a screen's fault lines through two sets, one of whole lines and one of missing node
 * paths, until clear() empties both.
 */
#include "kit/FaultLog.h"

#include "engine/base/Log.h"
#include "kit/NodePath.h"

namespace kit {

void FaultLog::report(const std::string& line) {
    if (_written.insert(line).second) engine::log("%s", line.c_str());
}

void FaultLog::reportTo(FaultLog* faults, const std::string& line) {
    if (faults) {
        faults->report(line);
    } else {
        engine::log("%s", line.c_str());
    }
}

engine::Node* FaultLog::findNode(engine::Node* from, const std::string& path, const std::string& where) {
    std::string missing;
    engine::Node* node = findNodeByPath(from, path, &missing);
    // Keyed by the missing path alone, so a second lookup with another `where` stays silent; a
    // null `from` is not logged.
    if (node == nullptr && from != nullptr && _missingNodes.insert(missing).second) {
        report(where + ": node \"" + missing + "\" is missing");
    }
    return node;
}

void FaultLog::clear() {
    _written.clear();
    _missingNodes.clear();
}

}  // namespace kit
