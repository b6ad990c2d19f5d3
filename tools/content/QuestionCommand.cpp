/*
 * Looks up one question of a pack and shows what the game would make of it. run() picks the values
 * file, reads the question through ValuesFile and either explains why there is none or passes it
 * to checkLine() and printIcon(). Fields go to `out`, while notes, warnings and errors go to
 * `err`, so the output can be piped on. The status is 2 for unusable arguments, 1 when no question
 * is found or an error was counted, and 0 otherwise, even with warnings.
 */
#include "content/QuestionCommand.h"

#include <filesystem>
#include <optional>
#include <set>

#include "content/CommandArguments.h"
#include "content/ContentFile.h"
#include "content/Diagnostics.h"
#include "kit/Conversions.h"
#include "quiz/EncryptDecrypt.h"
#include "quiz/ValuesFile.h"

namespace content {

const char* const QuestionCommand::USAGE =
    "usage: brivo-content question PACK-DIR LANG COUNTRY INDEX\n"
    "\n"
    "Reads question INDEX (the line of the values file, counted from 0) of the pack in PACK-DIR\n"
    "for the language and country, exactly as the play scene does: PACK-DIR/values/LANGCOUNTRY.txt,\n"
    "falling back to enUS, esES or ptBR when that file does not exist. Prints the question's fields,\n"
    "or the play scene's error with the reason.\n";

namespace {
const std::set<std::string> MEDIA_TYPES = {"Q_JPG", "Q_PNG", "Q_CPNG", "Q_FPNG", "Q_TEXT", "Q_AUDIO", "Q_IAUDIO"};
const std::set<std::string> ANSWER_TYPES = {"Q_WRITE", "Q_SELECT_4", "Q_SELECT_5"};
// Kept apart from unknown codes because the play scene stops on these, which checkLine() reports
// as an error. A code in neither set is a warning.
const std::set<std::string> REFUSED_ANSWER_TYPES = {"Q_SELECT_5IMG", "Q_SELECT_FIMG"};

// Writes one "name, tab, value" line for each field. Empty fields are printed too, so the number
// and order of the lines stay the same for each question.
void printIcon(const IconInfo& icon, std::ostream& out) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"description", &icon.description},
        {"mediaType", &icon.mediaType},
        {"answerType", &icon.answerType},
        {"answer", &icon.answer},
        {"wrongOption1", &icon.wrongOption1},
        {"wrongOption2", &icon.wrongOption2},
        {"wrongOption3", &icon.wrongOption3},
        {"fifthOption", &icon.fifthOption},
        {"hint1", &icon.hint1},
        {"hint2", &icon.hint2},
        {"hint3", &icon.hint3},
        {"questionText", &icon.questionText},
    };
    out << "id\t" << icon.id << "\n";
    for (const auto& [name, value] : fields) out << name << "\t" << *value << "\n";
}

// Looks at the plain line for what parsing hides, such as its length, its field count and the way
// the id was written, and at `icon` for the codes.
void checkLine(const std::string& plain, const IconInfo& icon, const std::string& place, Diagnostics& diagnostics) {
    if (plain.size() > ::EncryptDecrypt::BOUND) {
        diagnostics.warning(place, std::to_string(plain.size()) + " bytes; a question line holds at most " +
                                       std::to_string(::EncryptDecrypt::BOUND));
    }
    const std::size_t fields = kit::split(plain, '^').size();
    if (fields > 13)
        diagnostics.warning(place, std::to_string(fields) + " fields; the fields after the 13th are ignored");
    // Turns the id back into text and compares it with what was written before the first "^". A
    // field "007" read as 7 comes back as "7", so it differs and is reported. A line without "^"
    // is compared whole.
    if (kit::intToStr(icon.id) != plain.substr(0, plain.find('^'))) {
        diagnostics.warning(place, "field 0 is not a plain number; the id reads as " + std::to_string(icon.id));
    }
    if (REFUSED_ANSWER_TYPES.count(icon.answerType)) {
        diagnostics.error(place,
                          "answerType " + icon.answerType + ": the play scene stops with \"not supported type\"");
    } else if (!ANSWER_TYPES.count(icon.answerType)) {
        diagnostics.warning(
            place, "answerType '" + icon.answerType + "' shows no answer area; the question can only be skipped");
    }
    if (!MEDIA_TYPES.count(icon.mediaType)) {
        diagnostics.warning(place, "mediaType '" + icon.mediaType + "' shows no picture, text or audio");
    }
}
}  // namespace

int QuestionCommand::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // The count is tested before arguments[3] is touched. A wrong count and an index that is no
    // integer both end as an empty optional, so one test covers them.
    const std::optional<int> index = arguments.size() == 4 ? CommandArguments::integer(arguments[3]) : std::nullopt;
    if (!index) {
        err << USAGE;
        return 2;
    }
    const std::string& pack = arguments[0];
    const std::string& language = arguments[1];
    const std::string& country = arguments[2];
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing. ValuesFile::path() gets this test to choose the fallback file.
    const auto exists = [](const std::string& path) {
        std::error_code code;
        return std::filesystem::is_regular_file(path, code);
    };
    const std::string exact = ValuesFile::exactPath(pack, language, country);
    const std::string path = ValuesFile::path(pack, language, country, exists);
    if (path != exact) err << exact << ": note: no such file; the game reads " << path << "\n";

    const std::optional<ContentFile> file = ContentFile::read(path);
    // Empty for three different reasons: no file, no such line, or a line without a question. The
    // branches below tell them apart in that order, because the later ones use `file`.
    const std::optional<IconInfo> icon = file ? ValuesFile::readQuestion(file->bytes, *index) : std::nullopt;
    if (!icon) {
        if (!file) {
            err << path << ": error: " << (exists(path) ? "cannot read the file" : "no such file") << "\n";
        } else if (*index < 0 || static_cast<std::size_t>(*index) >= file->lines.size()) {
            err << path << ": error: " << file->lines.size() << " lines (questions 0 to "
                << static_cast<long>(file->lines.size()) - 1 << "); no line for question " << *index << "\n";
        } else {
            err << Diagnostics::lineOf(path, static_cast<std::size_t>(*index)) << ": error: question " << *index
                << " unscrambles to an empty line\n";
        }
        err << "play scene: " << ValuesFile::NO_QUESTION_ERROR << "\n";
        return 1;
    }

    Diagnostics diagnostics(err);
    const std::string plain = ValuesFile::unscrambleLine(file->lines[static_cast<std::size_t>(*index)]);
    checkLine(plain, *icon, Diagnostics::lineOf(path, static_cast<std::size_t>(*index)), diagnostics);
    diagnostics.finish();
    printIcon(*icon, out);
    // A refused answer type gives status 1 although the fields have been printed, so a script can
    // notice the error and a person can still read the question.
    return diagnostics.errorCount() > 0 ? 1 : 0;
}

}  // namespace content
