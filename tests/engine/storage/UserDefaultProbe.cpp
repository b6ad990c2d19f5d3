// A second process for the user-defaults tests.
//   probe WRITABLE get KEY            prints the stored string (or "<absent>")
//   probe WRITABLE set KEY VALUE      stores a string
//   probe WRITABLE loop               stores values forever, printing each finished round's number
#include <cstdio>
#include <string>

#include "UserDefaultProbeRounds.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    engine::FileUtils::getInstance()->setWritablePath(argv[1]);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::string command = argv[2];
    if (command == "get" && argc == 4) {
        std::string value = store->hasKey(argv[3]) ? store->getStringForKey(argv[3]) : "<absent>";
        std::fwrite(value.data(), 1, value.size(), stdout);
        return 0;
    }
    if (command == "set" && argc == 5) {
        store->setStringForKey(argv[3], argv[4]);
        return 0;
    }
    if (command == "loop") {
        for (int round = 0;; ++round) {
            probe::storeRound(*store, round);
            std::printf("%d\n", round);
            std::fflush(stdout);
        }
    }
    return 2;
}
