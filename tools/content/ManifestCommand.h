#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// "manifest": builds the manifests of a downloadable pack folder, with every file's SHA-256 and size.
class ManifestCommand {
public:
    static const char* const USAGE;

    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace content
