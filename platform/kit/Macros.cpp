#include "kit/Macros.h"

#include <cctype>
#include <map>

#include "engine/base/Log.h"

namespace kit {

namespace {

const std::string MARK = "##";
// Deep enough for any honest chain of macros, shallow enough to stop a loop early.
constexpr int MAX_DEPTH = 16;

std::map<std::string, std::string>& values() {
    static std::map<std::string, std::string> macros;
    return macros;
}

bool isMacroName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (c == '#' || std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

class Expansion {
public:
    std::string expand(const std::string& text, int depth) {
        std::string result;
        size_t at = 0;
        while (at < text.size()) {
            size_t open = text.find(MARK, at);
            if (open == std::string::npos) break;
            size_t close = text.find(MARK, open + MARK.size());
            if (close == std::string::npos) break;
            std::string name = text.substr(open + MARK.size(), close - open - MARK.size());
            if (!isMacroName(name)) {
                // Not a macro here: keep one '#' and look again from the next character.
                result.append(text, at, open + 1 - at);
                at = open + 1;
                continue;
            }
            result.append(text, at, open - at);
            at = close + MARK.size();
            auto found = values().find(name);
            if (found == values().end()) {
                result += MARK + name + MARK;
            } else if (depth >= MAX_DEPTH) {
                reportLoop(name);
                result += MARK + name + MARK;
            } else {
                result += expand(found->second, depth + 1);
            }
        }
        result.append(text, at, std::string::npos);
        return result;
    }

private:
    void reportLoop(const std::string& name) {
        if (_reported) return;
        _reported = true;
        engine::log("macro ##%s## keeps expanding into itself; left unexpanded after %d levels", name.c_str(),
                    MAX_DEPTH);
    }

    bool _reported = false;
};

}  // namespace

void Macros::set(const std::string& name, const std::string& value) {
    values()[name] = value;
}

std::string Macros::parse(const std::string& text) {
    return Expansion().expand(text, 0);
}

}  // namespace kit
