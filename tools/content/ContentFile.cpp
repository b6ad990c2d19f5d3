#include "content/ContentFile.h"

#include "content/FileBytes.h"
#include "lexilink/LineReader.h"

namespace content {

std::optional<ContentFile> ContentFile::read(const std::string& path) {
    std::optional<std::string> bytes = FileBytes::read(path);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines = lexiLink::LineReader::splitLines(*bytes);
    return ContentFile{path, std::move(*bytes), std::move(lines)};
}

}  // namespace content
