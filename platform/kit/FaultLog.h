#pragma once

#include <set>
#include <string>

namespace engine {
class Node;
}

namespace kit {

// The log lines of one screen's faults, each written once: loading a file again (a retried load) or looking up
// more paths under a node that is missing adds no line.
class FaultLog {
public:
    // Logs the line unless this log wrote it already.
    void report(const std::string& line);
    // Logs the line through `faults` when there is one (a screen's), else straight to the log.
    static void reportTo(FaultLog* faults, const std::string& line);
    // The descendant of `from` at a "/"-separated path of names, or null. The first name that is not found is
    // logged as `where: node "a/b" is missing`, with the path up to it, once for that node whatever path led there.
    engine::Node* findNode(engine::Node* from, const std::string& path, const std::string& where);
    // Forgets what was written: the screen's next visit reports its faults again.
    void clear();

private:
    std::set<std::string> _written;
    std::set<std::string> _missingNodes;
};

}  // namespace kit
