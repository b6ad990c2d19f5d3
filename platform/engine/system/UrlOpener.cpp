/*
 * Vets a link, then gives it to the installed host opener or, without one, starts the launcher
 * program as a child process. The launcher name, both handlers and the list of child process ids
 * live in function-local statics, which the setters overwrite and openUrl reads at each call, so a
 * setter affects only later links. A started child stays listed until a later openUrl finds it
 * finished or waitForLaunchers waits for it.
 */
#include "engine/system/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

namespace {

std::string& launcher() {
    static std::string program = "xdg-open";
    return program;
}

UrlOpener::NoLauncherHandler& noLauncherHandler() {
    static UrlOpener::NoLauncherHandler handler;
    return handler;
}

UrlOpener::HostOpener& hostOpener() {
    static UrlOpener::HostOpener opener;
    return opener;
}

std::vector<pid_t>& running() {
    static std::vector<pid_t> pids;
    return pids;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// A web address with a host and no spaces or control characters, which launchers could split or misread.
bool isWebUrl(const std::string& url) {
    std::size_t hostStart;
    if (startsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (startsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') {
        return false;
    }
    for (char c : url) {
        // Unsigned, since a UTF-8 byte above 0x7F could be negative as a plain char and be refused
        // as a control character.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

// The launcher's file, looked up in PATH as posix_spawnp does; "" when none can be executed. Looked up before the
// spawn because where posix_spawn runs as a plain fork (qemu's user emulation) a program that cannot be
// executed is not reported back to the caller.
std::string executablePath(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    // `<=` lets an empty last entry through, which stands for the current folder: "/bin:" gives
    // "/bin", then "" at start 5, and ends at start 6.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = std::min(folders.find(':', start), folders.size());
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// Collects launchers that have already exited so they do not linger as zombies.
void reapFinished() {
    std::vector<pid_t>& pids = running();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs and keeps its entry; its id or an error drops
        // the entry.
        it = waitpid(*it, &status, WNOHANG) == 0 ? it + 1 : pids.erase(it);
    }
}

}  // namespace

bool UrlOpener::openUrl(const std::string& url) {
    reapFinished();
    if (!isWebUrl(url)) {
        log("UrlOpener: refused [%s]: only http and https links are opened", url.c_str());
        return false;
    }
    // An installed host opener decides alone: when it declines, the launcher is not tried.
    if (hostOpener()) {
        if (hostOpener()(url)) return true;
        log("UrlOpener: the host did not open [%s]", url.c_str());
        return false;
    }
    std::string program = launcher();
    std::string executable = executablePath(program);
    // A copy, because argv takes pointers to writable characters.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, so a launcher that was not
    // found reports ENOENT through the same path.
    int result = executable.empty() ? ENOENT : posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        std::string reason = "cannot start [" + program + "]: " + std::strerror(result);
        if (noLauncherHandler()) {
            noLauncherHandler()(url, reason);
        } else {
            log("UrlOpener: %s", reason.c_str());
        }
        return false;
    }
    // Kept so the child can be reaped later; the result tells only that it started, not how it
    // ended.
    running().push_back(pid);
    return true;
}

void UrlOpener::setHostOpener(HostOpener opener) {
    hostOpener() = std::move(opener);
}

void UrlOpener::setLauncher(const std::string& program) {
    launcher() = program;
}

void UrlOpener::setNoLauncherHandler(NoLauncherHandler handler) {
    noLauncherHandler() = std::move(handler);
}

void UrlOpener::waitForLaunchers() {
    for (pid_t pid : running()) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    running().clear();
}

}  // namespace engine
