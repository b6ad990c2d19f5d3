#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// "question": reads one question of a pack's values file as the play scene does and prints its fields.
class QuestionCommand {
public:
    static const char* const USAGE;

    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace content
