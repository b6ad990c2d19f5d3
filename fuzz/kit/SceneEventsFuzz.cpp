// A scene file of any bytes: it parses or is logged as malformed, and every event it declares keeps only
// steps that can run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "kit/ActionVocabulary.h"
#include "kit/SceneDocument.h"
#include "kit/SceneEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto document = kit::SceneDocument::parse("fuzz.xml", bytes);
    kit::SceneEvents events;
    for (pugi::xml_node element : document->root().children("events")) {
        events.declare(*document, element);
        for (pugi::xml_node event : element.children("event")) {
            const auto* steps = events.find(event.attribute("name").value());
            if (!steps) continue;
            for (const kit::EventStep& step : *steps) {
                if (step.kind == kit::EventStep::Kind::ACTION && !kit::ActionVocabulary::check(step.action).empty()) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
