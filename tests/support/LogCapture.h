/*
 * Installs itself as the engine's log sink and keeps the lines in order of arrival for tests to
 * search.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

// Collects engine log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink holds a pointer to this object, so it must not outlive it. An earlier sink is not
    // restored.
    ~LogCapture() { engine::setLogSink(nullptr); }

    bool contains(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace testsupport
