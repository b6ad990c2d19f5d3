/*
 * Turns the parsed dictionary of a sprite sheet into plain frame records. The format number in the
 * metadata picks one of three entry readers, which pull numbers out of the values through the
 * small helpers above them. The helpers report a missing or malformed value, and the entry readers
 * decide whether that matters: the rectangle is required, the other fields may be absent. Checks
 * common to the formats follow, and the first bad frame rejects the whole sheet.
 */
#include "engine/sprites/SpriteSheetReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Reads exactly `count` numbers out of texts such as "{{1,2},{3,4}}" or "{5, 6}".
bool readNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* at = text.c_str();
    while (*at != '\0') {
        // Braces, commas and spaces are skipped as mere separators without checking how they nest,
        // so "1 2" reads the same as "{1,2}".
        if (*at == '{' || *at == '}' || *at == ',' || *at == ' ') {
            ++at;
            continue;
        }
        char* end = nullptr;
        // strtof sets errno on a range error but does not clear it on success, so a stale value
        // would reject a good number.
        errno = 0;
        float value = std::strtof(at, &end);
        // Refuses text that is no number, values out of range, the "inf" and "nan" that strtof
        // accepts, and a number too many: in "{1,2,3}" with a count of 2, the 3 is caught before
        // it is written past the end of `out`.
        if (end == at || errno != 0 || !std::isfinite(value) || found == count) return false;
        out[found++] = value;
        at = end;
    }
    return found == count;
}

const Value* member(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

bool readRect(const ValueMap& map, const char* key, Rect& out) {
    const Value* value = member(map, key);
    float n[4];
    // Parsed into a local array first, so `out` keeps its value when the text is bad.
    if (value == nullptr || !readNumbers(value->asString(), n, 4)) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPoint(const ValueMap& map, const char* key, Vec2& out) {
    const Value* value = member(map, key);
    float n[2];
    if (value == nullptr || !readNumbers(value->asString(), n, 2)) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool readSize(const ValueMap& map, const char* key, Size& out) {
    Vec2 pair;
    if (!readPoint(map, key, pair)) return false;
    out = Size(pair.x, pair.y);
    return true;
}

bool readNumber(const ValueMap& map, const char* key, float& out) {
    const Value* value = member(map, key);
    if (value == nullptr) return false;
    // The value may be a real number or text holding exactly one number, such as "12".
    if (value->getType() == Value::Type::INTEGER || value->getType() == Value::Type::REAL) {
        out = value->asFloat();
        return true;
    }
    return readNumbers(value->asString(), &out, 1);
}

bool readFormat0(const ValueMap& entry, SpriteSheetFrame& frame) {
    float x, y, width, height, offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
    if (!readNumber(entry, "x", x) || !readNumber(entry, "y", y) || !readNumber(entry, "width", width) ||
        !readNumber(entry, "height", height)) {
        return false;
    }
    // Results are ignored on purpose: an absent field keeps the zero it was given above, and
    // read() replaces an original size of zero by the rectangle's size.
    readNumber(entry, "offsetX", offsetX);
    readNumber(entry, "offsetY", offsetY);
    readNumber(entry, "originalWidth", originalWidth);
    readNumber(entry, "originalHeight", originalHeight);
    frame.rect = Rect(x, y, width, height);
    frame.offset = Vec2(offsetX, offsetY);
    // Old exporters wrote the original size negated.
    frame.originalSize = Size(std::fabs(originalWidth), std::fabs(originalHeight));
    return true;
}

bool readFormat1Or2(const ValueMap& entry, int format, SpriteSheetFrame& frame) {
    if (!readRect(entry, "frame", frame.rect)) return false;
    // An absent offset keeps its default, but one that is present and unreadable fails the frame;
    // the source size is treated the same way.
    if (member(entry, "offset") && !readPoint(entry, "offset", frame.offset)) return false;
    if (member(entry, "sourceSize") && !readSize(entry, "sourceSize", frame.originalSize)) return false;
    // Format 1 does not look at the "rotated" key, so its frames stay upright.
    if (format == 2) {
        const Value* rotated = member(entry, "rotated");
        frame.rotated = rotated && rotated->asBool();
    }
    return true;
}

bool readFormat3(const ValueMap& entry, SpriteSheetFrame& frame) {
    if (!readRect(entry, "textureRect", frame.rect)) return false;
    if (member(entry, "spriteOffset") && !readPoint(entry, "spriteOffset", frame.offset)) return false;
    if (member(entry, "spriteSourceSize") && !readSize(entry, "spriteSourceSize", frame.originalSize)) return false;
    const Value* rotated = member(entry, "textureRotated");
    frame.rotated = rotated && rotated->asBool();
    if (const Value* aliases = member(entry, "aliases")) {
        for (const Value& alias : aliases->asValueVector()) {
            if (!alias.asString().empty()) frame.aliases.push_back(alias.asString());
        }
    }
    return true;
}

}  // namespace

std::optional<SpriteSheet> SpriteSheetReader::read(const ValueMap& root, std::string& error) {
    const Value* frames = member(root, "frames");
    if (frames == nullptr || frames->getType() != Value::Type::MAP) {
        error = "no frames dictionary";
        return std::nullopt;
    }
    SpriteSheet sheet;
    // A sheet without metadata, or without a format number in it, is read as format 0.
    int format = 0;
    if (const Value* metadata = member(root, "metadata"); metadata && metadata->getType() == Value::Type::MAP) {
        const ValueMap& meta = metadata->asValueMap();
        if (const Value* value = member(meta, "format")) format = value->asInt();
        // The first key with a non-empty name wins; if neither has one, the name stays empty and
        // the caller has to choose the texture.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const Value* name = member(meta, key);
            if (name && !name->asString().empty()) {
                sheet.textureFileName = name->asString();
                break;
            }
        }
    }
    // Must come before the loop, whose last branch takes whatever is neither 0 nor 3 to be format
    // 1 or 2.
    if (format < 0 || format > 3) {
        error = "unsupported format " + std::to_string(format);
        return std::nullopt;
    }
    for (const auto& [name, value] : frames->asValueMap()) {
        if (value.getType() != Value::Type::MAP) {
            error = "frame [" + name + "] is not a dictionary";
            return std::nullopt;
        }
        SpriteSheetFrame frame;
        frame.name = name;
        const ValueMap& entry = value.asValueMap();
        bool read = format == 0   ? readFormat0(entry, frame)
                    : format == 3 ? readFormat3(entry, frame)
                                  : readFormat1Or2(entry, format, frame);
        // Only the lower bounds can be checked here, since the texture's size is not known;
        // SpriteFrameCache checks the far edges. A rectangle of zero size passes.
        if (!read || frame.rect.size.width < 0 || frame.rect.size.height < 0 || frame.rect.origin.x < 0 ||
            frame.rect.origin.y < 0) {
            error = "frame [" + name + "] has no readable rectangle for format " + std::to_string(format);
            return std::nullopt;
        }
        // An untrimmed 64x32 frame thus reports 64x32 as its original size, in upright terms even
        // when it is stored rotated.
        if (frame.originalSize == Size::ZERO) frame.originalSize = frame.rect.size;
        sheet.frames.push_back(std::move(frame));
    }
    // An empty frames dictionary ends up here as well and gives a valid sheet with no frames.
    return sheet;
}

}  // namespace engine
