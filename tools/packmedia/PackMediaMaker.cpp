/*
 * Writes one file for each media entry, at the entry's target below the pack folder. make()
 * creates the parent folder and passes the entry to makeSound() or makePicture(), which tell
 * whether the file was saved. Failures are reported at the entry's place in the list and the loop
 * carries on with the next entry.
 */
#include "packmedia/PackMediaMaker.h"

#include <filesystem>

#include "packmedia/WavFile.h"

namespace fs = std::filesystem;

namespace packmedia {

int PackMediaMaker::make(const std::vector<MediaEntry>& entries, const std::string& packFolder) {
    int written = 0;
    for (const MediaEntry& entry : entries) {
        const fs::path path = fs::path(packFolder) / entry.target;
        std::error_code failure;
        // A folder that is already there counts as success, and the error code replaces an
        // exception.
        fs::create_directories(path.parent_path(), failure);
        if (failure) {
            _diagnostics.error(entry.place, "cannot make folder " + path.parent_path().string());
            continue;
        }
        const bool made =
            entry.kind == MediaEntry::Kind::SOUND ? makeSound(entry, path.string()) : makePicture(entry, path.string());
        written += made;
    }
    return written;
}

bool PackMediaMaker::makePicture(const MediaEntry& entry, const std::string& path) {
    std::string error;
    std::optional<tools::RgbaImage> picture = _renderer.render(entry.codePoints, PICTURE_SIZE, error);
    if (!picture) {
        _diagnostics.error(entry.place, error);
        return false;
    }
    if (entry.closeUp) {
        // With 128 and a divisor of 2 the crop is 64 x 64 from (32, 32), enlarged to twice its
        // side.
        const int side = PICTURE_SIZE / CLOSE_UP_DIVISOR;
        const int corner = (PICTURE_SIZE - side) / 2;
        picture = picture->cropped(corner, corner, side, side).scaled(PICTURE_SIZE, PICTURE_SIZE);
    }
    // JPEG has no alpha: the emoji stands on white, as on the question card.
    const bool saved =
        entry.jpeg ? picture->over(255, 255, 255).saveJpg(path, JPEG_QUALITY, error) : picture->savePng(path, error);
    if (!saved) _diagnostics.error(entry.place, error);
    return saved;
}

bool PackMediaMaker::makeSound(const MediaEntry& entry, const std::string& path) {
    WavFile wav;
    wav.sampleRate = ToneSequence::SAMPLE_RATE;
    // Relies on tones being set, which MediaList::parse() ensures for the SOUND entries it
    // returns.
    wav.samples = entry.tones->samples();
    std::string error;
    if (!wav.save(path, error)) {
        _diagnostics.error(entry.place, error);
        return false;
    }
    return true;
}

}  // namespace packmedia
