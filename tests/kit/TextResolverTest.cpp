/*
 * Checks the order in which resolveText() works: the installed resolver first, then the ##name##
 * macros.
 */
#include <gtest/gtest.h>

#include "kit/Macros.h"
#include "kit/TextResolver.h"

TEST(TextResolver, WithoutAResolverOnlyMacrosExpand) {
    kit::Macros::set("languageCode", "es");
    EXPECT_EQ(kit::resolveText("#play# ##languageCode##"), "#play# es");
}

TEST(TextResolver, LocalizesFirstAndThenExpandsMacros) {
    kit::Macros::set("count", "3");
    kit::Macros::set("raw", "#play#");
    kit::setTextResolver([](const std::string& text) {
        if (text == "#play#") return std::string("Jogar ##count##");
        return text;
    });

    // "#play#" becomes "Jogar ##count##", which then becomes "Jogar 3".
    EXPECT_EQ(kit::resolveText("#play#"), "Jogar 3");
    // A macro's value is shown as set: it is not localized again.
    EXPECT_EQ(kit::resolveText("##raw##"), "#play#");
}

TEST(TextResolver, AnEmptyResolverRestoresTextsAsWritten) {
    kit::setTextResolver([](const std::string&) { return std::string("localized"); });
    // A null function removes the resolver set one line above.
    kit::setTextResolver(nullptr);
    EXPECT_EQ(kit::resolveText("#play#"), "#play#");
}
