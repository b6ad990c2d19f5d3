// A .fnt description of any bytes: parsing never fails hard, and a parsed font lays any text out with every
// drawn letter inside the text's lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/label/BMFontConfiguration.h"
#include "engine/label/LabelLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto font = engine::BMFontConfiguration::parse(text, error);
    if (!font) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (font->getLineHeight() <= 0 || font->getAtlasFile().empty()) std::abort();
    engine::LabelLayoutSettings settings;
    settings.maxLineWidth = static_cast<float>(size % 97);
    std::u32string sample;
    for (std::size_t i = 0; i < size && i < 64; ++i) sample.push_back(static_cast<char32_t>(data[i]));
    auto layout = engine::LabelLayout::compute(*font, sample, settings);
    if (layout.getLetters().size() != sample.size()) std::abort();
    for (const auto& letter : layout.getLetters()) {
        if (letter.valid && (!std::isfinite(letter.position.x) || !std::isfinite(letter.position.y))) std::abort();
        if (letter.line < 0 || letter.line >= layout.getLineCount()) std::abort();
    }
    return 0;
}
