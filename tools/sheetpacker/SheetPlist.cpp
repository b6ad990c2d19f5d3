/*
 * Builds the XML property list of a packed sheet as one string and returns it; writing it to disk
 * is left to the caller. One pass over the sheet's frames adds a dictionary for each, keyed by the
 * frame's name, and a metadata dictionary with the texture name and sheet size follows. Names pass
 * through escapeXml, while positions and sizes pass through pair and rect, which wrap the output
 * of number in nested braces.
 */
#include "sheetpacker/SheetPlist.h"

#include <cstdio>
#include <sstream>

namespace tools {

namespace {

// Reads the original text one character at a time and appends to a separate string, so the
// ampersand of an inserted entity is not escaped a second time.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// "%g" drops trailing zeros, so 12.0 is written as 12 and 0.5 as 0.5.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string pair(float a, float b) {
    return "{" + number(a) + "," + number(b) + "}";
}

// Origin first, then size: rect(2, 4, 30, 16) gives "{{2,4},{30,16}}".
std::string rect(float x, float y, float w, float h) {
    return "{" + pair(x, y) + "," + pair(w, h) + "}";
}

}  // namespace

std::string SheetPlist::render(const SheetPacker::Sheet& sheet, const std::string& textureFileName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const SheetPacker::Frame& frame : sheet.frames) {
        // Frame names can come from file names, where a raw '&' would make the XML malformed. The
        // frame rectangle and sourceColorRect share one width and height and differ in their
        // origin.
        out << "        <key>" << escapeXml(frame.name) << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>" << rect(frame.x, frame.y, frame.width, frame.height)
            << "</string>\n"
            << "            <key>offset</key>\n            <string>" << pair(frame.offsetX, frame.offsetY)
            << "</string>\n"
            << "            <key>rotated</key>\n            <" << (frame.rotated ? "true" : "false") << "/>\n"
            << "            <key>sourceColorRect</key>\n            <string>"
            << rect(frame.trimX, frame.trimY, frame.width, frame.height) << "</string>\n"
            << "            <key>sourceSize</key>\n            <string>" << pair(frame.sourceWidth, frame.sourceHeight)
            << "</string>\n"
            << "        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>realTextureFileName</key>\n        <string>" << escapeXml(textureFileName) << "</string>\n"
        << "        <key>size</key>\n        <string>" << pair(sheet.image.width(), sheet.image.height())
        << "</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << escapeXml(textureFileName) << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace tools
