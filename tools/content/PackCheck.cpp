/*
 * Checks the texts of a quiz pack and returns what is wrong as a list of "place: problem"
 * messages, carrying on after most faults so that one run shows many. The four checks build on
 * each other: packConfig gives the question count that valuesFile compares with, and valuesFile
 * gives the parsed questions that sameQuestions and mediaList work on. No state is kept between
 * calls, and no file is opened here: callers pass in the contents and the place name used in
 * messages.
 */
#include "content/PackCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>

#include "content/LineReader.h"
#include "kit/Conversions.h"
#include "quiz/AnswerText.h"
#include "quiz/KeyboardKeys.h"
#include "quiz/ValuesFile.h"

namespace content {

namespace {
// The exact answer text that stands for an option; checkQuestion refuses it as a typed answer.
const char* const NONE_OF_THE_ABOVE = "NONE_OF_THE_ABOVE";

std::string lineOf(const std::string& place, std::size_t lineFromZero) {
    return place + ":" + std::to_string(lineFromZero + 1);
}

bool isDecimal(const std::string& text) {
    // The empty test is needed because all_of is true for an empty text. Signs, spaces and decimal
    // points fail.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isColour(const std::string& text) {
    // Six digits without a leading mark: "1A2b3C" passes, while "#1A2B3" has the right length but
    // fails at the '#'.
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(c) != 0; });
}

// Settings by name, as the pack configuration reads them: children of `parent` with "name" and "value".
std::map<std::string, std::string> settingsOf(const pugi::xml_node& parent) {
    std::map<std::string, std::string> settings;
    for (const pugi::xml_node& child : parent.children()) {
        // A missing attribute reads as "", so a child without a name lands under the empty key.
        // When a name is repeated, the last value wins.
        settings[child.attribute("name").value()] = child.attribute("value").value();
    }
    return settings;
}

// A character that has a key frame on the quiz keyboard: capitals, digits, "&" and "*" (shown as the key Ç).
bool hasKeyFrame(const std::string& character) {
    // Characters come as strings, since one outside ASCII takes several bytes; such a character
    // has no key and fails here.
    if (character.size() != 1) return false;
    const char c = character[0];
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '&' || c == '*';
}

// Counts the characters the player has to type, leaving separators out, and compares that number
// with the keys the keyboard can hold.
void checkTypedAnswer(const std::string& place, const IconInfo& question, std::vector<std::string>& problems) {
    const std::string& answer = question.answer;
    int typing = 0;
    for (const std::string& character : AnswerText::characters(answer)) {
        if (AnswerText::isSeparator(character)) continue;
        if (!hasKeyFrame(character)) {
            problems.push_back(place + ": typed answer '" + answer + "' holds '" + character +
                               "', which has no key (capitals, digits, & and * for Ç only)");
            // Stops at the first character without a key, so a long answer in the wrong alphabet
            // gives one message. The length and the leftover options are then not checked.
            return;
        }
        ++typing;
    }
    if (typing == 0) problems.push_back(place + ": typed answer '" + answer + "' has nothing to type");
    if (typing > KeyboardKeys::MOST_KEYS) {
        problems.push_back(place + ": typed answer '" + answer + "' has " + std::to_string(typing) +
                           " letters to type; the keyboard holds " + std::to_string(KeyboardKeys::MOST_KEYS));
    }
    // A typed question has no choices to show, so any option text left in its fields is reported.
    for (const std::string* option :
         {&question.wrongOption1, &question.wrongOption2, &question.wrongOption3, &question.fifthOption}) {
        if (!option->empty()) {
            problems.push_back(place + ": option '" + *option + "' is never shown for a typed answer");
        }
    }
}

// The right answer counts as one of the options, so a wrong option equal to it is reported as a
// duplicate. With the options A, B, A and an empty one, the third gives "shown twice" and the
// fourth "one is empty".
void checkOptions(const std::string& place, const IconInfo& question, int count, std::vector<std::string>& problems) {
    std::vector<const std::string*> options = {&question.answer, &question.wrongOption1, &question.wrongOption2,
                                               &question.wrongOption3};
    if (count == 5) options.push_back(&question.fifthOption);
    std::set<std::string> seen;
    for (const std::string* option : options) {
        // Empty options never enter the set, so two of them are reported as empty twice and not as
        // duplicates.
        if (option->empty()) {
            problems.push_back(place + ": " + question.answerType + " needs " + std::to_string(count) +
                               " options; one is empty");
        } else if (!seen.insert(*option).second) {
            problems.push_back(place + ": option '" + *option + "' is shown twice");
        }
    }
    if (count == 4 && !question.fifthOption.empty()) {
        problems.push_back(place + ": fifth option '" + question.fifthOption + "' is never shown for Q_SELECT_4");
    }
}

void checkQuestion(const std::string& place, const std::string& plainLine, const IconInfo& question,
                   std::vector<std::string>& problems) {
    static const std::set<std::string> mediaTypes = {"Q_PNG",  "Q_JPG",   "Q_CPNG",  "Q_FPNG",
                                                     "Q_TEXT", "Q_AUDIO", "Q_IAUDIO"};
    std::string fields = plainLine;
    // One closing '^' ends the last field and does not start another, so it is dropped before
    // counting. Thirteen fields hold 12 separators; a 13th one left after this means a 14th field.
    if (!fields.empty() && fields.back() == '^') fields.pop_back();
    if (std::count(fields.begin(), fields.end(), '^') > 12) {
        problems.push_back(place + ": more than 13 fields; the game ignores the rest");
    }
    if (question.id <= 0) problems.push_back(place + ": id must be a number above 0");
    if (question.description.empty()) problems.push_back(place + ": empty description");
    if (mediaTypes.count(question.mediaType) == 0) {
        problems.push_back(place + ": unknown presentation code '" + question.mediaType + "'");
    }
    if (question.mediaType == "Q_TEXT" && question.questionText.empty()) {
        problems.push_back(place + ": Q_TEXT question without question text");
    }
    for (const std::string* hint : {&question.hint1, &question.hint2, &question.hint3}) {
        if (hint->empty()) problems.push_back(place + ": empty hint");
    }
    // The answer code picks the one check that applies. An unknown code is itself the problem, and
    // its answer and options are not looked at.
    if (question.answerType == "Q_WRITE") {
        checkTypedAnswer(place, question, problems);
    } else if (question.answerType == "Q_SELECT_4") {
        checkOptions(place, question, 4, problems);
    } else if (question.answerType == "Q_SELECT_5") {
        checkOptions(place, question, 5, problems);
    } else {
        problems.push_back(place + ": answer code '" + question.answerType + "' is not played");
    }
    if (question.answerType == "Q_WRITE" && question.answer == NONE_OF_THE_ABOVE) {
        problems.push_back(place + ": NONE_OF_THE_ABOVE is an option, not a typed answer");
    }
}

// The first-run hand walks the answer letter by letter and skips single spaces only: it loses its way on
// revealed words, separators, Ç and digits.
bool suitsTheTutorial(const std::string& answer) {
    static const std::set<std::string> revealed = {"LOS", "LAS", "LES", "THE", "AS", "OS", "EL",
                                                   "LO",  "LA",  "LE",  "A",   "O",  "&"};
    const std::vector<std::string> words = kit::split(answer, ' ');
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.empty()) return false;
        // The last word is exempt: "THE CAT" fails at its first word, while "PLAN A" passes
        // because no word follows the A.
        if (i + 1 < words.size() && revealed.count(word) > 0) return false;
        if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return false;
    }
    return true;
}

// The file the play scene shows for a question, or "audio ID" for the host's sound.
std::string mediaFileOf(const IconInfo& question) {
    const std::string id = std::to_string(question.id);
    // For id 12, Q_JPG gives "jpg/12.jpg", Q_IAUDIO gives "audio 12" and Q_CPNG gives
    // "png/12.png". Every other code falls through to the png name, so mediaList leaves out Q_TEXT
    // questions before asking.
    if (question.mediaType == "Q_JPG") return "jpg/" + id + ".jpg";
    if (question.mediaType == "Q_AUDIO" || question.mediaType == "Q_IAUDIO") return "audio " + id;
    return "png/" + id + ".png";
}
}  // namespace

// Sets levelsCount to 0 first, and it stays 0 when the XML cannot be read or the setting is not a
// number. Unreadable XML is returned as the single problem, since no setting could be looked up.
std::vector<std::string> PackCheck::packConfig(const std::string& place, const std::string& xml, int& levelsCount) {
    std::vector<std::string> problems;
    levelsCount = 0;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) return {place + ": not readable XML: " + parsed.description()};
    const pugi::xml_node root = document.document_element();
    const std::map<std::string, std::string> settings = settingsOf(root);
    const auto count = settings.find("levelsCount");
    if (count == settings.end() || !isDecimal(count->second)) {
        problems.push_back(place + ": levelsCount must be a number");
    } else {
        // Despite its name, the setting counts questions: valuesFile compares it with the number
        // of lines. The value is handed on even when it is below one level.
        levelsCount = kit::strToInt(count->second);
        if (levelsCount < QUESTIONS_PER_LEVEL) {
            problems.push_back(place + ": levelsCount " + count->second + " is below one level of " +
                               std::to_string(QUESTIONS_PER_LEVEL) + " questions");
        }
    }
    for (const char* name : {"bgColor_levels_1", "bgColor_levels_2", "bgColor_play_1", "bgColor_play_2"}) {
        const auto colour = settings.find(name);
        if (colour == settings.end() || !isColour(colour->second)) {
            problems.push_back(place + ": " + name + " must be six hexadecimal digits");
        }
    }
    // Without an android element pugixml returns an empty node, so the map is empty and each of
    // the four settings is reported missing.
    const std::map<std::string, std::string> units = settingsOf(root.child("android"));
    for (const char* name : {"mopubBanner", "mopubInterstitial", "mopubBannerTablet", "mopubInterstitialTablet"}) {
        const auto unit = units.find(name);
        if (unit == units.end() || unit->second.empty()) {
            problems.push_back(place + ": android setting " + name + " is missing");
        }
    }
    return problems;
}

// Fills questions with one entry per line, whatever problems are found, so that index i stands for
// line i + 1 in the later comparison between languages.
std::vector<std::string> PackCheck::valuesFile(const std::string& place, const std::string& bytes, int levelsCount,
                                               std::vector<IconInfo>& questions) {
    std::vector<std::string> problems;
    questions.clear();
    const std::vector<std::string> lines = LineReader::splitLines(bytes);
    if (static_cast<int>(lines.size()) != levelsCount) {
        problems.push_back(place + ": " + std::to_string(lines.size()) + " questions, but config.xml says " +
                           std::to_string(levelsCount));
    }
    std::map<int, std::size_t> lineOfId;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = lineOf(place, i);
        // The reader takes the whole file and a line index counted from 0, so each question is
        // parsed from the bytes and not from the split line.
        const std::optional<IconInfo> question = ValuesFile::readQuestion(bytes, static_cast<int>(i));
        if (!question) {
            problems.push_back(where + ": the play scene finds no question here");
            // An empty question holds the place of the unreadable line; without it, all later
            // questions would move up by one and sameQuestions would compare the wrong pairs.
            questions.emplace_back();
            continue;
        }
        // The plain line goes along with the parsed question because surplus fields can be counted
        // only in the text.
        checkQuestion(where, ValuesFile::unscrambleLine(lines[i]), *question, problems);
        if (i == 0 && question->answerType == "Q_WRITE" && !suitsTheTutorial(question->answer)) {
            problems.push_back(where +
                               ": the first question is played with the first-run hand, which needs a typed "
                               "answer of capitals and single spaces without revealed words");
        }
        const auto [seen, fresh] = lineOfId.emplace(question->id, i);
        if (!fresh) {
            problems.push_back(where + ": id " + std::to_string(question->id) + " is already used on line " +
                               std::to_string(seen->second + 1));
        }
        questions.push_back(*question);
    }
    return problems;
}

// Compares by position, looking at id, presentation code and answer code; descriptions, answers
// and hints may differ between languages. A question inserted in one language shifts those after
// it, so one slip can give a message for many lines.
std::vector<std::string> PackCheck::sameQuestions(const std::string& place, const std::vector<IconInfo>& questions,
                                                  const std::vector<IconInfo>& reference) {
    std::vector<std::string> problems;
    if (questions.size() != reference.size()) {
        problems.push_back(place + ": " + std::to_string(questions.size()) + " questions, the other languages have " +
                           std::to_string(reference.size()));
    }
    // Stops at the shorter list: with 5 questions against 7, five pairs are compared and the size
    // message covers the other two.
    for (std::size_t i = 0; i < std::min(questions.size(), reference.size()); ++i) {
        const IconInfo& own = questions[i];
        const IconInfo& other = reference[i];
        if (own.id != other.id || own.mediaType != other.mediaType || own.answerType != other.answerType) {
            problems.push_back(lineOf(place, i) + ": id " + std::to_string(own.id) + " " + own.mediaType + " " +
                               own.answerType + " differs from the other languages' id " + std::to_string(other.id) +
                               " " + other.mediaType + " " + other.answerType);
        }
    }
    return problems;
}

// Works in both directions: each row of the list must match a question that shows a picture or
// sound, and each such question must have a row.
std::vector<std::string> PackCheck::mediaList(const std::string& place, const std::string& bytes,
                                              const std::vector<IconInfo>& questions) {
    std::vector<std::string> problems;
    std::map<int, const IconInfo*> shown;
    for (const IconInfo& question : questions) {
        // The map points into the caller's questions without copying them, which holds because the
        // list stays unchanged during the call.
        if (question.mediaType != "Q_TEXT") shown[question.id] = &question;
    }
    std::set<int> listed;
    const std::vector<std::string> lines = LineReader::splitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Skipped lines still advance i, so the line numbers in messages match the file.
        if (lines[i].empty() || lines[i][0] == '#') continue;
        const std::vector<std::string> columns = kit::split(lines[i], '\t');
        const std::string where = lineOf(place, i);
        // The fourth column, what the file shows, must be present but its text is not checked.
        if (columns.size() != 4 || !isDecimal(columns[0])) {
            problems.push_back(where + ": expected id, code, file and what it shows, separated by tabs");
            continue;
        }
        const int id = kit::strToInt(columns[0]);
        const auto question = shown.find(id);
        if (question == shown.end()) {
            problems.push_back(where + ": no question with id " + columns[0] + " shows a picture or sound");
        } else if (columns[1] != question->second->mediaType || columns[2] != mediaFileOf(*question->second)) {
            problems.push_back(where + ": question " + columns[0] + " needs " + question->second->mediaType + " " +
                               mediaFileOf(*question->second));
        }
        // A row with the wrong code or file still counts as listed, so its question is not
        // reported as missing too. A malformed row never gets here, so its question also appears
        // as missing unless another row lists it.
        listed.insert(id);
    }
    for (const auto& entry : shown) {
        if (listed.count(entry.first) == 0) {
            problems.push_back(place + ": question " + std::to_string(entry.first) + " (" + entry.second->mediaType +
                               ") is missing");
        }
    }
    return problems;
}

}  // namespace content
