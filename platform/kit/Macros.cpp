#include "kit/Macros.h"

#include <cctype>
#include <map>

#include "engine/base/Log.h"

namespace kit {

namespace {

const std::string MARK = "##";
// Deep enough for any honest chain of macros, shallow enough to stop a loop early.
constexpr int MAX_DEPTH = 16;
// A macro used several times in its own value doubles with every level; texts stop growing here.
constexpr size_t MAX_LENGTH = 64 * 1024;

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
                report("macro ##" + name + "## keeps expanding into itself; left unexpanded after " +
                       std::to_string(MAX_DEPTH) + " levels");
                result += MARK + name + MARK;
            } else if (_length + result.size() + found->second.size() > MAX_LENGTH) {
                report("macro ##" + name + "## would make the text longer than " + std::to_string(MAX_LENGTH) +
                       " bytes; left unexpanded");
                result += MARK + name + MARK;
            } else {
                _length += result.size();
                std::string value = expand(found->second, depth + 1);
                _length -= result.size();
                result += value;
            }
        }
        result.append(text, at, std::string::npos);
        return result;
    }

private:
    void report(const std::string& problem) {
        if (_reported) return;
        _reported = true;
        engine::log("%s", problem.c_str());
    }

    bool _reported = false;
    // Bytes already produced by the levels above the one expanding now.
    size_t _length = 0;
};

}  // namespace

void Macros::set(const std::string& name, const std::string& value) {
    values()[name] = value;
}

std::string Macros::parse(const std::string& text) {
    return Expansion().expand(text, 0);
}

}  // namespace kit
