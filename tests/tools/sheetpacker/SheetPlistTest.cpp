/*
 * Renders a sheet with one frame to plist text, parses that text with pugixml and compares the
 * values found under their keys. Going through a real XML parser checks nesting and escaping along
 * with the numbers.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "sheetpacker/SheetPlist.h"

using tools::SheetPacker;
using tools::SheetPlist;

namespace {

// The value element that follows <key>name</key> inside a dict.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    // A plist dict is a flat run of alternating keys and values, so the value is the sibling right
    // after the matching key. An unknown name gives a null node, on which nested lookups and
    // text() still work.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == name) return key.next_sibling();
    }
    return {};
}

}  // namespace

TEST(SheetPlist, DescribesEveryFrameInTheTexturePackerLayout) {
    SheetPacker::Sheet sheet{tools::RgbaImage(64, 32), {}};
    SheetPacker::Frame frame;
    // The ampersand has to be escaped in the XML, or parsing and the later lookup by this name
    // would fail.
    frame.name = "a&b.png";
    frame.x = 10;
    frame.y = 4;
    frame.width = 6;
    frame.height = 9;
    frame.rotated = true;
    frame.trimX = 1;
    frame.trimY = 2;
    frame.sourceWidth = 8;
    frame.sourceHeight = 12;
    frame.offsetX = 0;
    frame.offsetY = -0.5f;
    sheet.frames.push_back(frame);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(SheetPlist::render(sheet, "ui.png").c_str()));
    pugi::xml_node root = document.child("plist").child("dict");
    pugi::xml_node entry = valueOf(valueOf(root, "frames"), "a&b.png");
    ASSERT_TRUE(entry);
    EXPECT_STREQ(valueOf(entry, "frame").text().get(), "{{10,4},{6,9}}");
    EXPECT_STREQ(valueOf(entry, "offset").text().get(), "{0,-0.5}");
    // A plist boolean is an empty element, so its value is the element's name and not its text.
    EXPECT_STREQ(valueOf(entry, "rotated").name(), "true");
    EXPECT_STREQ(valueOf(entry, "sourceColorRect").text().get(), "{{1,2},{6,9}}");
    EXPECT_STREQ(valueOf(entry, "sourceSize").text().get(), "{8,12}");
    pugi::xml_node metadata = valueOf(root, "metadata");
    EXPECT_STREQ(valueOf(metadata, "format").text().get(), "2");
    EXPECT_STREQ(valueOf(metadata, "size").text().get(), "{64,32}");
    EXPECT_STREQ(valueOf(metadata, "textureFileName").text().get(), "ui.png");
}
