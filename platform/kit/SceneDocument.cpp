/*
 * Turns the bytes of a scene file into an XML tree and maps byte offsets in it back to line
 * numbers for messages. parse fills the table of line starts before it loads the XML, because a
 * parse error is already reported through lineAt; location reads the same table later.
 */
#include "kit/SceneDocument.h"

#include <algorithm>

#include "kit/FaultLog.h"

namespace kit {

std::shared_ptr<SceneDocument> SceneDocument::parse(const std::string& path, const std::string& bytes,
                                                    FaultLog* faults) {
    std::shared_ptr<SceneDocument> document(new SceneDocument());
    document->_path = path;
    document->_faults = faults;
    document->_lineStarts.push_back(0);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') document->_lineStarts.push_back(i + 1);
    }
    pugi::xml_parse_result result = document->_document.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        FaultLog::reportTo(faults, path + ":" + std::to_string(document->lineAt(result.offset)) +
                                       ": malformed XML: " + result.description());
        document->_document.reset();
    }
    return document;
}

std::string SceneDocument::location(const pugi::xml_node& element) const {
    return _path + ":" + std::to_string(lineAt(element.offset_debug()));
}

size_t SceneDocument::lineAt(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    // upper_bound counts the line starts at or before the offset, which is the 1-based line: with
    // starts 0, 5 and 9, offset 5 gives 2.
    auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), static_cast<size_t>(offset));
    return static_cast<size_t>(after - _lineStarts.begin());
}

}  // namespace kit
