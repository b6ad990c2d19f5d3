/*
 * Checks percent escaping and decoding byte by byte, with hex digits in either case and incomplete
 * escapes kept as text.
 */
#include <gtest/gtest.h>

#include "engine/text/PercentEscapes.h"

TEST(PercentEscapes, EveryByteEscapesAndWholeEscapesDecode) {
    EXPECT_EQ(engine::percentEscaped(" \xc3\xa7%"), "%20%C3%A7%25");
    struct Case {
        const char* text;
        const char* decoded;
    };
    // In %%41 the first percent sign stays as it is and decoding resumes at the second, which
    // gives %A.
    const Case cases[] = {
        {"pack%202", "pack 2"}, {"%c3%A7", "\xc3\xa7"}, {"50%", "50%"},
        {"%2", "%2"},           {"%zz%41", "%zzA"},     {"%%41", "%A"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::percentDecoded(c.text), c.decoded) << c.text;
}
