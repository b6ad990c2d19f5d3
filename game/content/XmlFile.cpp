/*
 * Reads a whole XML file into memory and parses it into the caller's document.
 */
#include "content/XmlFile.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

bool XmlFile::load(const std::string& path, pugi::xml_document& document) {
    document.reset();
    std::optional<std::string> bytes = engine::FileUtils::getInstance()->readFile(path);
    if (!bytes) {
        engine::log("cannot load xmlfile by path [%s]", path.c_str());
        return false;
    }
    // pugixml parses its own copy, so the document may outlive these bytes.
    document.load_buffer(bytes->data(), bytes->size());
    return true;
}
