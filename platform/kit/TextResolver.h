#pragma once

#include <functional>
#include <string>

namespace kit {

using TextResolverFunction = std::function<std::string(const std::string&)>;

// Sets how texts of scene files are localized (the game installs its language service here);
// an empty function leaves texts as written.
void setTextResolver(TextResolverFunction resolver);

// A text from a scene file as the player sees it: localized first, then its macros expanded,
// so a localized text may carry macros and a macro value is shown as it was set.
std::string resolveText(const std::string& text);

}  // namespace kit
