#pragma once

#include <map>
#include <string>

// Reads the host's level progress text "[5,3,2,]" into {0: 5, 1: 3, 2: 2}.
// Every entry, the last one included, ends with a comma; text after the last comma is ignored.
std::map<int, int> parseLevelsInfo(const std::string& text);
