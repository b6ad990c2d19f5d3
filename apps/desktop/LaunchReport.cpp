/*
 * Gathers the frame and design sizes, image suffix, scale and language from the running director
 * and language singletons into one two-line text; the director must already have its view.
 */
#include "LaunchReport.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/view/GLView.h"
#include "kit/Macros.h"
#include "kit/ResolutionSuffix.h"
#include "shell/Language.h"

std::string describeLaunch() {
    auto* director = engine::Director::getInstance();
    const engine::GLView* view = director->getOpenGLView();
    const engine::Size& frame = view->getFrameSize();
    const engine::Size& design = view->getDesignResolutionSize();
    Language* language = Language::getInstance();

    // snprintf never writes past the buffer: a longer report is cut at 511 characters.
    char text[512];
    // The strings behind the c_str() calls are temporaries that live until this statement ends,
    // long enough for snprintf to copy them.
    std::snprintf(text, sizeof text,
                  "frame %.0f x %.0f px, design %.2f x %.2f points (no border), suffix \"%s\", content scale %.2f\n"
                  "language %s%s of [%s], macros languageCode=%s locationCode=%s\n",
                  frame.width, frame.height, design.width, design.height, kit::getResolutionSuffix().c_str(),
                  director->getContentScaleFactor(), language->languageCode.c_str(), language->countryCode.c_str(),
                  language->getLanguagesList().c_str(), kit::Macros::parse("##languageCode##").c_str(),
                  kit::Macros::parse("##locationCode##").c_str());
    return text;
}
