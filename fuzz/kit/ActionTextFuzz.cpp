// An action text of any bytes: the parser gives a call or an error, never both and never neither, and the
// vocabulary judges every call it gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/ActionParser.h"
#include "kit/ActionVocabulary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    kit::ActionParser::Result result = kit::ActionParser::parse(text);
    if (result.call.has_value() == !result.error.empty()) std::abort();
    if (result.call) {
        if (result.call->name.empty()) std::abort();
        kit::ActionVocabulary::check(*result.call);
    }
    return 0;
}
