#pragma once

#include <cstdint>
#include <string>

// One quiz question, as one line of a pack's values file holds it.
struct IconInfo {
    std::int32_t id = 0;
    std::string description;
    std::string mediaType;
    std::string answerType;
    std::string answer;
    std::string wrongOption1;
    std::string wrongOption2;
    std::string wrongOption3;
    std::string fifthOption;
    std::string hint1;
    std::string hint2;
    std::string hint3;
    std::string questionText;
};
