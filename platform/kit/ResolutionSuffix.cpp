/*
 * Keeps one suffix string for the whole process and splices it into file names; the lookup tries
 * the suffixed name before the plain one.
 */
#include "kit/ResolutionSuffix.h"

#include "engine/files/FileUtils.h"

namespace kit {

namespace {
// Being local to the function, the string is constructed on first use, whichever caller comes
// first.
std::string& suffixValue() {
    static std::string suffix;
    return suffix;
}
}  // namespace

const std::string& getResolutionSuffix() {
    return suffixValue();
}

void setResolutionSuffix(const std::string& suffix) {
    suffixValue() = suffix;
}

std::string withResolutionSuffix(const std::string& fileName) {
    size_t slash = fileName.find_last_of('/');
    // For "a/logo.png" the name starts at 2 and the dot is at 6, so the suffix goes in at 6.
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = fileName.find_last_of('.');
    // A dot that only starts the name (".hidden") or sits in a folder name is no extension.
    if (dot == std::string::npos || dot <= nameStart) return fileName + suffixValue();
    return fileName.substr(0, dot) + suffixValue() + fileName.substr(dot);
}

std::string findFileWithResolutionSuffix(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string suffixed = withResolutionSuffix(fileName);
    if (files->isFileExist(suffixed)) return suffixed;
    return files->isFileExist(fileName) ? fileName : "";
}

}  // namespace kit
