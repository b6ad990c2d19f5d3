// Bitmap-font text: laying out a wrapped answer line, and revealing the letters of a 10 x 10 crossword
// whose cells are labels (each reveal sets one label's text and makes its letter sprite).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/Label.h"
#include "engine/label/LabelLayout.h"

namespace {

// Monospaced capitals and a space, 10 pixels a glyph on a 32-line atlas.
std::string fontText() {
    std::string text = "common lineHeight=12 base=10\npage id=0 file=\"font.png\"\n";
    text += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5\n";
    for (int c = 'A'; c <= 'Z'; ++c) {
        int x = (c - 'A') * 10;
        text += "char id=" + std::to_string(c) + " x=" + std::to_string(x) +
                " y=0 width=9 height=11 xoffset=0 yoffset=1 xadvance=10\n";
    }
    return text + "kerning first=65 second=86 amount=-1\n";
}

void layoutOfAWrappedAnswer(benchmark::State& state) {
    std::string error;
    auto font = engine::BMFontConfiguration::parse(fontText(), error);
    engine::LabelLayoutSettings settings;
    settings.hAlignment = engine::TextHAlignment::CENTER;
    settings.dimensions = {120, 66};
    settings.lineHeight = 18.5f;
    const std::u32string answer = U"THE QUICK BROWN FOX JUMPS OVER";
    for (auto _ : state) {
        auto layout = engine::LabelLayout::compute(*font, answer, settings);
        benchmark::DoNotOptimize(layout.getLetters().data());
    }
}
BENCHMARK(layoutOfAWrappedAnswer);

void revealingAHundredCellLabels(benchmark::State& state) {
    // The small font of the engine tests: A, B and V are enough letters for cells.
    engine::FileUtils::getInstance()->setAssetRootPath(ENGINE_FIXTURES);
    std::vector<engine::Label*> cells;
    for (int i = 0; i < 100; ++i) {
        engine::Label* cell = engine::Label::createWithBMFont("fonts/tiny.fnt", "");
        cell->retain();
        cells.push_back(cell);
    }
    int round = 0;
    for (auto _ : state) {
        const std::string letter(1, "ABV"[round++ % 3]);
        for (engine::Label* cell : cells) cell->setString(letter);
        for (engine::Label* cell : cells) cell->setString("");
    }
    for (engine::Label* cell : cells) cell->release();
    engine::AutoreleasePool::getInstance().clear();
}
BENCHMARK(revealingAHundredCellLabels);

}  // namespace

BENCHMARK_MAIN();
