// Reading the last question of a large values file, in memory and through the engine's file utilities, beside a
// memchr line count of the same bytes (and the plain open, fstat, one read and memchr for the file).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "quiz/EncryptDecrypt.h"
#include "quiz/ValuesFile.h"
#include "support/BenchFolder.h"

namespace {

constexpr int LINE_COUNT = 5000;
constexpr int WANTED_QUESTION = LINE_COUNT - 1;

// 5,000 scrambled lines of 900 bytes each.
std::string largeValuesFile() {
    // With its CR LF each line takes 902 bytes, so the file comes to 5000 * 902 = 4,510,000 bytes.
    std::string file;
    for (int i = 0; i < LINE_COUNT; ++i) {
        std::string line = std::to_string(i) + "^A question^Q_PNG^Q_WRITE^ANSWER^^^^^hint one^hint two^hint three^";
        line.resize(900, 'x');
        std::vector<char> buffer(line.begin(), line.end());
        // encrypt gets a bare pointer and no length, so the buffer ends in a NUL; the append below
        // takes line.size() = 900 bytes and leaves that NUL out of the file.
        buffer.push_back('\0');
        EncryptDecrypt::encrypt(buffer.data());
        file.append(buffer.data(), line.size());
        file += "\r\n";
    }
    return file;
}

std::size_t memchrLineCount(const char* bytes, std::size_t size) {
    std::size_t lines = 0;
    const char* end = bytes + size;
    // Each hit moves one byte past the newline, so the range shrinks until memchr finds nothing,
    // at the latest with zero bytes left. Text after the last newline is not counted: "a\nb" gives
    // 1.
    for (const char* at = bytes; (at = static_cast<const char*>(std::memchr(at, '\n', end - at))); ++at) ++lines;
    return lines;
}

void checkQuestion(benchmark::State& state, const std::optional<IconInfo>& icon) {
    // The id is compared too, so reading some other line also counts as a failure.
    if (!icon || icon->id != WANTED_QUESTION) state.SkipWithError("the last question was not read");
}

void BM_ReadLastQuestionOfFiveThousand(benchmark::State& state) {
    const std::string file = largeValuesFile();
    for (auto _ : state) {
        auto icon = ValuesFile::readQuestion(file, WANTED_QUESTION);
        benchmark::DoNotOptimize(icon);
        checkQuestion(state, icon);
    }
    // Iterations times file size gives a rate in bytes per second, the same measure
    // BM_MemchrLineCount reports, so the two compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadLastQuestionOfFiveThousand)->Unit(benchmark::kMicrosecond);

void BM_MemchrLineCount(benchmark::State& state) {
    const std::string file = largeValuesFile();
    for (auto _ : state) benchmark::DoNotOptimize(memchrLineCount(file.data(), file.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_MemchrLineCount)->Unit(benchmark::kMicrosecond);

// The values file on disk, in a folder that is the engine's only search path.
class ValuesFileOnDisk {
public:
    ValuesFileOnDisk() {
        // _folder is built before this body runs, so path() is ready here. The temporary stream
        // closes at the semicolon, so its bytes are flushed before a benchmark opens the file;
        // binary mode keeps CR LF as written.
        std::ofstream(path(), std::ios::binary) << largeValuesFile();
        engine::FileUtils::getInstance()->setSearchPaths({_folder.path()});
    }
    std::string path() const { return _folder.path() + "/" + NAME; }
    static constexpr const char* NAME = "enUS.txt";

private:
    benchsupport::BenchFolder _folder;
};

void BM_ReadLastQuestionThroughFileUtils(benchmark::State& state) {
    ValuesFileOnDisk file;
    for (auto _ : state) {
        // The bare name is resolved through the search path set by ValuesFileOnDisk, so the lookup
        // is timed together with the read.
        std::optional<std::string> bytes = engine::FileUtils::getInstance()->readFile(ValuesFileOnDisk::NAME);
        if (!bytes) {
            state.SkipWithError("the file was not read");
            break;
        }
        auto icon = ValuesFile::readQuestion(*bytes, WANTED_QUESTION);
        benchmark::DoNotOptimize(icon);
        checkQuestion(state, icon);
    }
}
BENCHMARK(BM_ReadLastQuestionThroughFileUtils)->Unit(benchmark::kMicrosecond);

void BM_OpenFstatReadMemchr(benchmark::State& state) {
    ValuesFileOnDisk file;
    const std::string path = file.path();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            state.SkipWithError("the file was not read");
            break;
        }
        const auto size = static_cast<std::size_t>(info.st_size);
        // new char[size] leaves the bytes unset; make_unique would zero them first and add that
        // pass to the measured time.
        std::unique_ptr<char[]> bytes(new char[size]);
        // One read has to fill the whole buffer. The result is kept so that the descriptor is
        // closed before either outcome is handled.
        const bool whole = ::read(fd, bytes.get(), size) == static_cast<ssize_t>(size);
        ::close(fd);
        if (!whole) {
            state.SkipWithError("short read");
            break;
        }
        benchmark::DoNotOptimize(memchrLineCount(bytes.get(), size));
    }
}
BENCHMARK(BM_OpenFstatReadMemchr)->Unit(benchmark::kMicrosecond);

}  // namespace
