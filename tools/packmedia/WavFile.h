#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace packmedia {

// A 16-bit PCM mono WAV file: the form the question sounds are written in.
class WavFile {
public:
    int sampleRate = 0;
    std::vector<int16_t> samples;

    // False with a reason in `error` when the file cannot be written.
    bool save(const std::string& path, std::string& error) const;
    // Nothing, with a reason in `error`, for a file that is not a 16-bit PCM mono WAV.
    static std::optional<WavFile> load(const std::string& path, std::string& error);
};

}  // namespace packmedia
