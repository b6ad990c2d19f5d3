#pragma once

#include <string>

// What the launch chose for this frame, in the words a developer checks: frame, design size, image tier, language.
std::string describeLaunch();
