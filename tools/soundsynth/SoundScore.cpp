/*
 * Turns the text of a sound source into a SoundScore. parse feeds lines to a Reader, which picks a
 * handler by the line's first word and collects settings, voices and notes; finish then checks the
 * total length and converts times from beats to seconds. A voice must be declared before its
 * notes, and the tempo must be set before the first note is stored. Mistakes go to the diagnostics
 * and reading goes on with the next line, so one run can report several. A score comes back even
 * then, so callers must check the error count before using it.
 */
#include "soundsynth/SoundScore.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace soundsynth {

namespace {

// At 60 beats a minute, one beat lasts one second.
constexpr double DEFAULT_TEMPO = 60;
constexpr double LONGEST_SECONDS = 60;

struct WaveName {
    const char* name;
    Wave wave;
};
// The names a voice line may use. A new wave needs an entry here and a mention in readVoice's
// error message.
const WaveName WAVES[] = {{"sine", Wave::SINE}, {"triangle", Wave::TRIANGLE}, {"square", Wave::SQUARE},
                          {"bell", Wave::BELL}, {"drum", Wave::DRUM},         {"noise", Wave::NOISE}};

// Splits at runs of whitespace, so indentation and double spaces make no empty words, and a blank
// line gives an empty list.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// A comment starts with a '#' that begins a word, so the sharp of "F#5" stays part of its note.
std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

// A plain decimal number ("0.25", "3"); false for anything else, so "1e9" or "0x3" are mistakes.
bool readNumber(const std::string& text, double& value) {
    // A sign is refused below like any other non-digit, so an accepted value is never negative.
    if (text.empty() || text.size() > 12) return false;
    int dots = 0;
    for (char c : text) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // ".5" and "5." both pass; a lone dot has no digits and is refused.
    if (dots > 1 || text == ".") return false;
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

// "A4" is 440 Hz; letters A to G, then '#' or 'b', then the octave 0 to 8.
bool readPitch(const std::string& text, double& frequency) {
    // Indexed from A, although octaves start at C; that is why A and B hold the highest values.
    static const int SEMITONES_FROM_C[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text.size() > 3 || text[0] < 'A' || text[0] > 'G') return false;
    int semitone = SEMITONES_FROM_C[text[0] - 'A'];
    size_t at = 1;
    if (text[at] == '#' || text[at] == 'b') semitone += text[at++] == '#' ? 1 : -1;
    // Exactly one character, the octave digit, must remain. For "C#" at is already 2, so the
    // length test fails before text[at] is looked at.
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '8') return false;
    // MIDI numbering, where A4 is 12 * 5 + 9 = 69 and so gives 440 Hz. C5 is 72, three semitones
    // up, about 523.25 Hz. "Cb4" has semitone -1 and gives 59, the same as "B3".
    const int midi = 12 * (text[at] - '0' + 1) + semitone;
    frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Holds everything gathered between lines. Call readLine for the lines in order and then finish
// once. It keeps references to the place and the diagnostics, so both must outlive it.
class Reader {
public:
    Reader(const std::string& place, content::Diagnostics& diagnostics) : _place(place), _diagnostics(diagnostics) {}

    void readLine(const std::string& raw, size_t lineFromZero) {
        // Set before any handler runs, because error reports at whatever _where holds.
        _where = content::Diagnostics::lineOf(_place, lineFromZero);
        const std::vector<std::string> words = wordsOf(withoutComment(raw));
        if (words.empty()) return;
        const std::string& head = words[0];
        // Tested before the keywords, so "voice:" is a note line for a voice called "voice". A
        // lone ":" has no name and falls through to the unknown-line error.
        if (head.size() > 1 && head.back() == ':') {
            readNotes(head.substr(0, head.size() - 1), words);
        } else if (head == "voice") {
            readVoice(words);
        } else if (head == "tempo" || head == "length" || head == "peak") {
            readSetting(words);
        } else {
            error("unknown line \"" + head + "\"; expected tempo, length, peak, voice or NAME: notes");
        }
    }

    // Must run a single time, since it scales the stored notes in place.
    SoundScore finish() {
        const double beat = 60.0 / _tempo;
        double end = 0;
        // Rests move a cursor too, so a trailing rest lengthens the sound.
        for (const auto& [voice, beats] : _cursor) end = std::max(end, beats);
        // The small allowance absorbs rounding: three lengths of 0.1 add up to slightly more than
        // 0.3 in floating point.
        if (_lengthBeats > 0 && end > _lengthBeats + 1e-9) {
            // The complaint is about the whole source, so it names the place without a line.
            _where = _place;
            error("the notes run to beat " + std::to_string(end) + ", past the length " + std::to_string(_lengthBeats));
        }
        // A given length wins over the notes' end: with length 8 and notes ending at beat 6, two
        // more beats follow. Zero means no length was given.
        const double beats = _lengthBeats > 0 ? _lengthBeats : end;
        _score.seconds = beats * beat;
        if (_score.seconds <= 0) {
            _where = _place;
            error("the sound has no notes");
        } else if (_score.seconds > LONGEST_SECONDS) {
            _where = _place;
            error("the sound lasts " + std::to_string(_score.seconds) + " s; at most 60 s");
        }
        // Until here start and seconds hold beats. At tempo 120 a beat is 0.5 s, so a note at beat
        // 3 starts at 1.5 s.
        for (Note& note : _score.notes) {
            note.start *= beat;
            note.seconds *= beat;
        }
        return _score;
    }

private:
    void error(const std::string& text) { _diagnostics.error(_where, text); }

    // Reports the mistake itself, so callers needn't. A number outside the range has already been
    // stored in value when this returns false.
    bool number(const std::string& text, const std::string& what, double& value, double least, double most) {
        if (!readNumber(text, value) || value < least || value > most) {
            std::ostringstream message;
            message << what << " must be a number from " << least << " to " << most << ", not \"" << text << "\"";
            error(message.str());
            return false;
        }
        return true;
    }

    void readSetting(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (words.size() != 2) return error(key + " takes one number");
        // The key counts as given even if its number turns out to be bad.
        if (!_settings.insert(key).second) return error(key + " is given twice");
        if (key == "tempo") {
            if (!_score.notes.empty()) return error("tempo must come before the notes");
            number(words[1], "tempo", _tempo, 20, 400);
        } else if (key == "length") {
            number(words[1], "length", _lengthBeats, 0.001, 10000);
        } else {
            number(words[1], "peak", _score.peak, 0.05, 0.9);
        }
    }

    void readVoice(const std::vector<std::string>& words) {
        // The keyword, name and wave make three words and each setting adds two, so a valid line
        // has an odd count: "voice lead sine volume 0.4" has five.
        if (words.size() < 3 || words.size() % 2 == 0) {
            return error("expected \"voice NAME WAVE\" and then pairs of setting and number");
        }
        Voice voice;
        voice.name = words[1];
        if (_voices.count(voice.name)) return error("voice \"" + voice.name + "\" is declared twice");
        bool known = false;
        for (const WaveName& wave : WAVES) {
            if (words[2] == wave.name) {
                voice.wave = wave.wave;
                known = true;
            }
        }
        if (!known)
            return error("unknown wave \"" + words[2] + "\"; expected sine, triangle, square, bell, drum or noise");
        // Maps each setting to the field it fills and its largest allowed value; the smallest is 0
        // for all. The pointers lead into the local voice, so it is stored in the score after they
        // have been used.
        const std::map<std::string, std::pair<double*, double>> settings = {
            {"volume", {&voice.volume, 1.0}},   {"attack", {&voice.attack, 2.0}},    {"decay", {&voice.decay, 10.0}},
            {"sustain", {&voice.sustain, 1.0}}, {"release", {&voice.release, 10.0}}, {"hold", {&voice.hold, 60.0}}};
        for (size_t i = 3; i + 1 < words.size(); i += 2) {
            const auto setting = settings.find(words[i]);
            if (setting == settings.end()) {
                return error("unknown voice setting \"" + words[i] +
                             "\"; expected volume, attack, decay, sustain, release or hold");
            }
            if (!number(words[i + 1], words[i], *setting->second.first, 0, setting->second.second)) return;
        }
        // The size before push_back is the index the voice is about to get, so these two lines
        // must stay in this order. A line with a mistake returns earlier and declares nothing.
        _voices[voice.name] = static_cast<int>(_score.voices.size());
        _score.voices.push_back(voice);
    }

    // "C5:1", a chord "C4+E4+G4:2", a rest "r:0.5", a pitchless hit "x:0.5" (noise voices).
    void readNotes(const std::string& name, const std::vector<std::string>& words) {
        const auto voice = _voices.find(name);
        if (voice == _voices.end()) return error("notes for \"" + name + "\", which no voice line declares");
        const bool pitchless = _score.voices[static_cast<size_t>(voice->second)].wave == Wave::NOISE;
        // Starts at beat 0 for a voice's first line and is kept between lines, so further lines of
        // the same voice continue where it stopped, while different voices play over each other.
        double& cursor = _cursor[name];
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            const size_t colon = word.find(':');
            double beats = 0;
            if (colon == std::string::npos) return error("\"" + word + "\" needs its length in beats, as in C5:1");
            if (!number(word.substr(colon + 1), "the length of \"" + word + "\"", beats, 0.001, 1000)) return;
            Note note;
            note.voice = voice->second;
            note.start = cursor;
            note.seconds = beats;
            // Moved before rests are skipped, since a rest is nothing but this step. In "C5:1
            // r:0.5 E5:1" the E5 starts at beat 1.5 and the cursor ends at 2.5.
            cursor += beats;
            const std::string pitches = word.substr(0, colon);
            if (pitches == "r") continue;
            if (pitches == "x") {
                if (!pitchless)
                    return error("\"x\" is a hit for noise voices; \"" + name + "\" needs a pitch such as C5");
                // A placeholder that keeps the list from being empty; the renderer takes noise
                // voices from its generator and ignores frequencies.
                note.frequencies.push_back(0);
            } else {
                std::istringstream chord(pitches);
                for (std::string pitch; std::getline(chord, pitch, '+');) {
                    double frequency = 0;
                    if (!readPitch(pitch, frequency)) {
                        return error("\"" + pitch +
                                     "\" is no pitch; expected a letter A-G, maybe # or b, and an octave 0-8");
                    }
                    note.frequencies.push_back(frequency);
                }
                // Reached by a word such as ":1", where the text before the colon is empty and
                // getline yields no pitch at all.
                if (note.frequencies.empty()) return error("\"" + word + "\" has no pitch");
            }
            _score.notes.push_back(note);
        }
    }

    const std::string& _place;
    content::Diagnostics& _diagnostics;
    std::string _where;
    SoundScore _score;
    double _tempo = DEFAULT_TEMPO;
    double _lengthBeats = 0;
    std::set<std::string> _settings;
    std::map<std::string, int> _voices;
    // Beats used so far by each voice, keyed by its name.
    std::map<std::string, double> _cursor;
};

}  // namespace

SoundScore SoundScore::parse(const std::string& place, const std::string& text, content::Diagnostics& diagnostics) {
    Reader reader(place, diagnostics);
    std::istringstream lines(text);
    size_t number = 0;
    for (std::string line; std::getline(lines, line); ++number) {
        // getline splits at '\n' alone, so a file with CRLF line ends leaves a '\r' behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        reader.readLine(line, number);
    }
    return reader.finish();
}

}  // namespace soundsynth
