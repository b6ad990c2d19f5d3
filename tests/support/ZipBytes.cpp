/*
 * Builds zip archives for tests by letting libzip write them to a file in a temporary folder and
 * reading that file back as bytes.
 */
#include "ZipBytes.h"

#include <sys/stat.h>
#include <zip.h>

#include <stdexcept>

#include "FileBytes.h"
#include "TempDir.h"

namespace testsupport {

std::vector<ZipEntry> manyEntries(std::size_t count) {
    std::vector<ZipEntry> entries;
    for (std::size_t i = 0; i < count; ++i) entries.push_back({"many/" + std::to_string(i), ""});
    return entries;
}

std::string zipBytes(const std::vector<ZipEntry>& entries) {
    TempDir dir;
    const std::string path = (dir.path() / "made.zip").string();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zipBytes: cannot create an archive");
    for (const auto& entry : entries) {
        // The 0 leaves the buffer with the caller. libzip reads it when zip_close writes the
        // archive, so the entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        if (index < 0) throw std::runtime_error("zipBytes: cannot add [" + entry.name + "]");
        if (entry.symlink) {
            // The Unix file mode sits in the upper 16 bits of the attributes; S_IFLNK there marks
            // the entry as a link.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zipBytes: cannot write the archive");
    return fileBytes(path);
}

}  // namespace testsupport
