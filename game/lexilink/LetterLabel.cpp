#include "lexilink/LetterLabel.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "kit/ResolutionSuffix.h"
#include "lexilink/ChallengeAssets.h"

namespace lexiLink {

engine::Label* LetterLabel::create(const std::string& text) {
    return engine::Label::createWithBMFont(fontFile(), text, engine::TextHAlignment::LEFT, 0);
}

const std::string& LetterLabel::fontFile() {
    // Looked up once: a board makes a label per cell, and a missing font should say so once, not per cell.
    static const std::string file = [] {
        std::string found = kit::findFileWithResolutionSuffix(ChallengeAssets::LETTERS_FONT);
        if (found.empty()) engine::log("challenge letters font [%s] not found", ChallengeAssets::LETTERS_FONT);
        return found;
    }();
    return file;
}

}  // namespace lexiLink
