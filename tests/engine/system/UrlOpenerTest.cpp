/*
 * Drives UrlOpener with a small probe program as the launcher and reads back the file in which
 * that program logs its arguments. The fixture exports the log path before anything is launched,
 * so the child process inherits it. The tests wait for the launchers before they look at the log,
 * because the probe writes it from a process of its own. Launcher and host opener are static
 * settings of UrlOpener, so they carry over from one test to the next unless they are set again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/system/UrlOpener.h"

using engine::UrlOpener;

namespace {

struct UrlOpenerProbe : ::testing::Test {
    void SetUp() override {
        setenv("URL_PROBE_LOG", logPath().c_str(), 1);
        UrlOpener::setLauncher(URL_LAUNCHER_PROBE);
    }
    // A host opener left in place would outlive the locals its lambda captured by reference.
    // Waiting here also lets the probes finish while the temporary directory, a member destroyed
    // after TearDown, still exists.
    void TearDown() override {
        UrlOpener::setHostOpener({});
        UrlOpener::waitForLaunchers();
    }

    std::string logPath() const { return (temp.path() / "opened.txt").string(); }
    std::string opened() const {
        // If the probe never ran there is no file, the stream fails to open, and the result is an
        // empty string.
        std::ifstream in(logPath());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    testsupport::TempDir temp;
};

}  // namespace

TEST_F(UrlOpenerProbe, WebLinksReachTheLauncherAsOneUntouchedArgument) {
    const char* urls[] = {
        "https://play.example.com/store/apps/details?id=com.example.words",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/A",
        "https://example.com/?q=$(touch%20pwned)&x=`id`;echo",
        "https://example.com/'quoted'\"double\"|pipe",
    };
    std::string expected;
    for (const char* url : urls) {
        EXPECT_TRUE(UrlOpener::openUrl(url)) << url;
        // Waiting after each link keeps the log in the order of the array; probes running side by
        // side could append in another order.
        UrlOpener::waitForLaunchers();
        expected += std::string("argc=2\n") + url + "\n";
    }
    EXPECT_EQ(opened(), expected);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(UrlOpenerProbe, OtherSchemesAndMalformedLinksAreRefusedWithALogLine) {
    const char* urls[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "http:/example.com",
        "https://",
        "https:///path",
        "-https://example.com",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--new-window",
        "https://example.com/\x7F",
        "example.com",
    };
    for (const char* url : urls) {
        testsupport::LogCapture log;
        EXPECT_FALSE(UrlOpener::openUrl(url)) << url;
        EXPECT_TRUE(log.contains("refused")) << url;
    }
    UrlOpener::waitForLaunchers();
    // The probe creates the log when it runs, so a missing file shows that no launcher was
    // started.
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

TEST_F(UrlOpenerProbe, ALauncherThatCannotStartIsReported) {
    UrlOpener::setLauncher((temp.path() / "no-such-launcher").string());
    testsupport::LogCapture log;
    EXPECT_FALSE(UrlOpener::openUrl("https://example.com"));
    EXPECT_TRUE(log.contains("cannot start"));
}

TEST_F(UrlOpenerProbe, AHostOpenerTakesTheLinksInsteadOfTheLauncherUntilItIsRemoved) {
    std::vector<std::string> handed;
    bool accept = true;
    UrlOpener::setHostOpener([&](const std::string& url) {
        handed.push_back(url);
        return accept;
    });
    testsupport::LogCapture log;
    EXPECT_TRUE(UrlOpener::openUrl("https://example.com/a"));
    EXPECT_FALSE(UrlOpener::openUrl("file:///etc/passwd"));
    accept = false;
    EXPECT_FALSE(UrlOpener::openUrl("https://example.com/b"));
    EXPECT_TRUE(log.contains("did not open [https://example.com/b]"));
    // The file link is absent because refusal comes before the host opener is asked, while the
    // declined second link was still handed over.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));

    UrlOpener::setHostOpener({});
    EXPECT_TRUE(UrlOpener::openUrl("https://example.com/c"));
    UrlOpener::waitForLaunchers();
    EXPECT_EQ(opened(), "argc=2\nhttps://example.com/c\n");
    EXPECT_EQ(handed.size(), 2u);
}
