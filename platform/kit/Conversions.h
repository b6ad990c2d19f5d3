#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace kit {

// "%d".
std::string intToStr(int value);
// "%.2f".
std::string floatToStr(float value);
// atoi semantics: leading white space, optional sign, digits; 0 when there are none; clamped to the int range.
int strToInt(const std::string& text);
// atof semantics; 0 when the text holds no number.
float strToFloat(const std::string& text);
// Six hexadecimal digits, two each for red, green, blue ("0334cb"); a pair that is not hex reads as 0.
engine::Color3B strToColor3B(const std::string& text);
// Three numbers separated by commas ("1,0.5,2"); missing numbers read as 0.
engine::Vec3 strToVec3(const std::string& text);
// Pieces between separators, as getline reads them: "a;;b;" gives "a", "", "b"; "" gives nothing.
std::vector<std::string> split(const std::string& text, char separator);

}  // namespace kit
