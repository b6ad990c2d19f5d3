/*
 * Holds one resolver for the whole process in a function-local static and sends scene texts
 * through it, if set, and then through Macros::parse.
 */
#include "kit/TextResolver.h"

#include "kit/Macros.h"

namespace kit {

namespace {
TextResolverFunction& currentResolver() {
    static TextResolverFunction resolver;
    return resolver;
}
}  // namespace

void setTextResolver(TextResolverFunction resolver) {
    currentResolver() = std::move(resolver);
}

std::string resolveText(const std::string& text) {
    const TextResolverFunction& resolver = currentResolver();
    return Macros::parse(resolver ? resolver(text) : text);
}

}  // namespace kit
