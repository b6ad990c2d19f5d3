#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace kit {

class FaultLog;

// One parsed scene file with what is needed to point a content author at a line of it.
class SceneDocument {
public:
    // Parses bytes read from `path`; a malformed document reports the path, line and reason and is empty.
    // Reports go to `faults` (a screen's, not owned) when given, else straight to the log.
    static std::shared_ptr<SceneDocument> parse(const std::string& path, const std::string& bytes,
                                                FaultLog* faults = nullptr);

    const std::string& path() const { return _path; }
    bool empty() const { return !_document.first_child(); }
    pugi::xml_node root() const { return _document.root(); }
    // "path:line" of an element of this document.
    std::string location(const pugi::xml_node& element) const;
    // The fault log of the screen the document is read for; null for none.
    FaultLog* faults() const { return _faults; }

private:
    SceneDocument() = default;
    size_t lineAt(ptrdiff_t offset) const;

    std::string _path;
    FaultLog* _faults = nullptr;
    pugi::xml_document _document;
    std::vector<size_t> _lineStarts;
};

}  // namespace kit
