#pragma once

#include <string>

namespace engine {

// Opens web links in the desktop's browser. Only http and https URLs are handed on, as the single
// argument of the launcher program, started directly (no shell sees the URL). Main thread only.
class UrlOpener {
public:
    // True when the launcher was started; false (logged) for a refused URL or a launcher that cannot start.
    static bool openUrl(const std::string& url);
    // The launcher program, looked up in PATH like a shell would; "xdg-open" until replaced.
    static void setLauncher(const std::string& program);
    // Waits until every launcher started so far has exited.
    static void waitForLaunchers();
};

}  // namespace engine
