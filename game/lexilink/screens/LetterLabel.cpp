/*
 * Builds letter labels from the challenge's bitmap font. The font is looked up by the resolution
 * suffix and loaded, then passed to the label, either per label or once for many.
 */
#include "lexilink/screens/LetterLabel.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "kit/ResolutionSuffix.h"
#include "lexilink/screens/ChallengeAssets.h"

namespace lexiLink {

engine::Label* LetterLabel::create(const std::string& text) {
    return create(font(), text);
}

engine::Label* LetterLabel::create(const engine::BMFont& font, const std::string& text) {
    return engine::Label::createWithBMFont(font, text, engine::TextHAlignment::LEFT, 0);
}

engine::BMFont LetterLabel::font() {
    std::string found = kit::findFileWithResolutionSuffix(ChallengeAssets::LETTERS_FONT);
    // A missing font says so once, not per board.
    static bool missingTold = false;
    if (found.empty() && !missingTold) {
        missingTold = true;
        engine::log("challenge letters font [%s] not found", ChallengeAssets::LETTERS_FONT);
    }
    // Loading goes ahead even with an empty name, so callers get a font object to build labels
    // with in either case.
    return engine::BMFont::load(found);
}

}  // namespace lexiLink
