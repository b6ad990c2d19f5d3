#pragma once

#include <functional>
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
    // Told the link and the reason when the launcher cannot start (a machine without one), in place of the
    // failure's log line; an empty handler brings the log line back.
    using NoLauncherHandler = std::function<void(const std::string& url, const std::string& reason)>;
    static void setNoLauncherHandler(NoLauncherHandler handler);
    // Waits until every launcher started so far has exited.
    static void waitForLaunchers();
};

}  // namespace engine
