/*
 * Converts between samples and WAV bytes, building or reading the whole file in memory with
 * numbers stored low byte first on any host. save() puts a fixed 44-byte header in front of the
 * samples. load() walks the chunks, steps over unknown ones and returns at the first data chunk,
 * which must come after the format chunk.
 */
#include "packmedia/WavFile.h"

#include <fstream>
#include <iterator>

namespace packmedia {

namespace {

constexpr int FORMAT_PCM = 1;
constexpr int BITS = 16;

void putLittle(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller must make sure that at + size lies within bytes. The cast through uint8_t stops a
// byte of 0x80 or more from being sign-extended into the higher bits.
uint32_t little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

bool WavFile::save(const std::string& path, std::string& error) const {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // This size leaves out the first 8 bytes of the file: 100 samples are 200 data bytes, so the
    // field says 236 and the file has 244.
    putLittle(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLittle(bytes, 16, 4);
    putLittle(bytes, FORMAT_PCM, 2);
    putLittle(bytes, 1, 2);
    putLittle(bytes, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per sample frame: mono at 16 bits takes 2 bytes a frame.
    putLittle(bytes, static_cast<uint32_t>(sampleRate) * 2, 4);
    putLittle(bytes, 2, 2);
    putLittle(bytes, BITS, 2);
    bytes += "data";
    putLittle(bytes, dataBytes, 4);
    for (int16_t sample : samples) putLittle(bytes, static_cast<uint16_t>(sample), 2);
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot write sound " + path;
        return false;
    }
    return true;
}

std::optional<WavFile> WavFile::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.is_open() && bytes.empty()) {
        error = "cannot read sound " + path;
        return std::nullopt;
    }
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = path + " is not a WAV file";
        return std::nullopt;
    }
    WavFile wav;
    bool formatSeen = false;
    // Goes on only while a full 8-byte chunk header is left; a shorter tail is ignored.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = little(bytes, at + 4, 4);
        const size_t body = at + 8;
        // Compared by subtraction, since body + size could wrap where size_t has 32 bits. The loop
        // condition keeps body within the file, so the difference cannot go below zero.
        if (size > bytes.size() - body) {
            error = path + ": chunk \"" + id + "\" runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The size test comes first so that the fields read up to body + 15 lie inside the
            // chunk. Longer format chunks are accepted and their extra bytes ignored.
            if (size < 16 || little(bytes, body, 2) != FORMAT_PCM || little(bytes, body + 2, 2) != 1 ||
                little(bytes, body + 14, 2) != BITS) {
                error = path + ": not 16-bit PCM mono";
                return std::nullopt;
            }
            wav.sampleRate = static_cast<int>(little(bytes, body + 4, 4));
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen) {
                error = path + ": sound data before its format";
                return std::nullopt;
            }
            // An odd last byte is half a sample and is dropped.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<int16_t>(little(bytes, body + 2 * i, 2));
            }
            return wav;
        }
        // Chunks are padded to an even length that their size does not count: a 5-byte body moves
        // on by 6.
        at = body + size + (size & 1);
    }
    error = path + ": no sound data";
    return std::nullopt;
}

}  // namespace packmedia
