#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HttpTestServer.h"
#include "PackDevice.h"
#include "ServedPack.h"
#include "TempDir.h"

namespace packtest {

// The tests' own server on 127.0.0.1 serving a pack that the device has installed at 1.0.0 and that a hostile
// 2.0.0 follows: each HostileCase says how. Deadlines are short (a quarter of a second) while it lives, so a
// trickling server ends quickly.
class HostileServer {
public:
    using Files = ServedPack::Files;

    // The version the device has before the hostile one.
    static const Files VERSION_ONE;

    explicit HostileServer(PackDevice& device);
    ~HostileServer();

    // Installs VERSION_ONE through the resource manager; false when it did not finish.
    bool installVersionOne();
    // Serves 2.0.0 with `files`, of which `archives` are marked compressed.
    void publish(const Files& files, const std::set<std::string>& archives = {});
    // Every file under the device's folders (asset root, writable path) outside the pack folder, with its bytes.
    Files outsideThePack() const;

    testsupport::HttpTestServer& http() { return *_http; }
    ServedPack& pack() { return _pack; }

private:
    PackDevice& _device;
    testsupport::TempDir _root;
    std::unique_ptr<testsupport::HttpTestServer> _http;
    ServedPack _pack;
};

struct HostileCase {
    const char* name;
    // Serves the hostile version 2.0.0 (and whatever fault goes with it).
    void (*serve)(HostileServer& server);
    // Names the case in test listings.
    friend void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }
};

// Archives with the asset manager's own names, a file over a folder and a folder over a file, entries that shadow
// another asset's file, zip bombs, and a server that trickles its bytes.
const std::vector<HostileCase>& hostileCases();

}  // namespace packtest
