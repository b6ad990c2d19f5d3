#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens web links in the desktop's browser, or through the host where a platform installed a host opener (the
// phone). Only http and https URLs are handed on: to the host opener, or as the single argument of the launcher
// program, started directly (no shell sees the URL). Main thread only.
class UrlOpener {
public:
    // True when the link was handed on; false (logged) for a refused URL, a launcher that cannot start or a
    // host that did not open it.
    static bool openUrl(const std::string& url);
    // Takes the links instead of the launcher program; an empty one goes back to the launcher.
    using HostOpener = std::function<bool(const std::string& url)>;
    static void setHostOpener(HostOpener opener);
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
