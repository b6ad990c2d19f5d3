#include "content/ContentFile.h"

#include "content/FileBytes.h"
#include "lexilink/LineReader.h"

namespace content {

std::optional<ContentFile> ContentFile::read(const std::string& path) {
    std::optional<std::string> bytes = FileBytes::read(path);
    if (!bytes) return std::nullopt;
    ContentFile file{path, std::move(*bytes), {}};
    const char* cursor = file.bytes.data();
    const char* end = cursor + file.bytes.size();
    std::string line;
    while (lexiLink::LineReader::readLine(cursor, end, line)) file.lines.push_back(line);
    return file;
}

}  // namespace content
