// Reading the last question of a large values file: every line before it is split off on the way.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "quiz/EncryptDecrypt.h"
#include "quiz/ValuesFile.h"

namespace {
// 5,000 scrambled lines of 900 bytes each.
std::string largeValuesFile() {
    std::string file;
    for (int i = 0; i < 5000; ++i) {
        std::string line = std::to_string(i) + "^A question^Q_PNG^Q_WRITE^ANSWER^^^^^hint one^hint two^hint three^";
        line.resize(900, 'x');
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        EncryptDecrypt::encrypt(buffer.data());
        file.append(buffer.data(), line.size());
        file += "\r\n";
    }
    return file;
}

void BM_ReadLastQuestionOfFiveThousand(benchmark::State& state) {
    const std::string file = largeValuesFile();
    for (auto _ : state) {
        auto icon = ValuesFile::readQuestion(file, 4999);
        benchmark::DoNotOptimize(icon);
        if (!icon || icon->id != 4999) state.SkipWithError("question 4999 not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
}  // namespace

BENCHMARK(BM_ReadLastQuestionOfFiveThousand)->Unit(benchmark::kMicrosecond);
