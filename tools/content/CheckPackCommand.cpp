/*
 * Validates a quiz pack by reading its files directly and by loading its sheets and scenes through
 * the engine and the kit on a headless view. The command parses its arguments, sets up the
 * Director, runs one PackChecker and turns the error count into the exit code. The checks share
 * state and depend on their order: the values check gathers the questions and typed answers that
 * the media, keyboard and screen checks read. Findings go to one Diagnostics object, and a failed
 * check does not stop the ones after it.
 */
#include "content/CheckPackCommand.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "content/Diagnostics.h"
#include "content/FileBytes.h"
#include "content/PackCheck.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/images/Image.h"
#include "engine/label/Label.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/ImageManager.h"
#include "kit/NodeExt.h"
#include "kit/SceneLoader.h"
#include "kit/TextMenuItem.h"
#include "quiz/AnswerText.h"
#include "quiz/KeyboardKeys.h"

namespace content {

// Also printed to the error stream, with exit code 2, when the arguments are unusable.
const char* const CheckPackCommand::USAGE =
    "usage: brivo-content check-pack PACK-DIR [--assets DIR]\n"
    "\n"
    "Checks the quiz pack in PACK-DIR (a folder packs/ID) as the game reads it: config.xml; every\n"
    "values/*.txt readable and holding the same questions line by line; each question's picture or\n"
    "sound present and decodable; every typed answer spellable on the pack's keyboard of at most 27\n"
    "keys; every option set complete; scenes/PlayScreen.xml and scenes/LevelsScreen/ holding the nodes\n"
    "the play and levels screens need; resources.xml's sheets present in the three resolution variants.\n"
    "Shared files (fonts, the button sheet) are looked up in DIR, by default the folder holding packs/.\n"
    "Prints FILE:LINE: error|warning: ... and exits with 1 when there is an error.\n";

namespace {

namespace fs = std::filesystem;

// Suffixes put between a sheet's path and its extension: "images/a" stands for images/a.plist,
// images/a-midres.plist and images/a-lowres.plist.
const char* const VARIANTS[] = {"", "-midres", "-lowres"};

// A screen for the scene files: a node that is also a kit node, knowing no callbacks.
class CheckedScreen : public engine::Layer, public kit::NodeExt {
public:
    // Both bases have an init, so each is called by its qualified name. The screen is
    // autoreleased, so callers use the raw pointer and must not delete it.
    static CheckedScreen* create() {
        auto* screen = new CheckedScreen();
        screen->Layer::init();
        screen->NodeExt::init();
        screen->autorelease();
        return screen;
    }
    // Keeps the name and value pairs of a params element for checkLevelsScreen and reports the tag
    // as handled; other tags go to the kit. When a name is repeated, the last value wins.
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override {
        if (tag == "params") {
            for (pugi::xml_node param : element.children())
                params[param.attribute("name").value()] = param.attribute("value").value();
            return true;
        }
        return NodeExt::loadXmlEntity(tag, element);
    }
    std::map<std::string, std::string> params;
};

// "file:N: text" or "file: text" split into the place and the text.
void reportLine(Diagnostics& diagnostics, const std::string& message, bool warning) {
    // Splits at the first colon followed by a space, so the colon before a line number stays in
    // the place: "config.xml:3: bad value" gives "config.xml:3" and "bad value". A message without
    // that separator becomes the place, with an empty text.
    std::size_t split = message.find(": ");
    const std::string place = split == std::string::npos ? message : message.substr(0, split);
    const std::string text = split == std::string::npos ? "" : message.substr(split + 2);
    if (warning) {
        diagnostics.warning(place, text);
    } else {
        diagnostics.error(place, text);
    }
}

void reportAll(Diagnostics& diagnostics, const std::vector<std::string>& messages) {
    for (const std::string& message : messages) reportLine(diagnostics, message, false);
}

// What the pack's questions ask of its screens.
struct QuestionKinds {
    // Each flag is set when at least one question needs that part of the play screen;
    // checkPlayScreen requires the matching nodes only then.
    bool picture = false;
    bool text = false;
    bool audio = false;
    bool typed = false;
    bool fourOptions = false;
    bool fiveOptions = false;
};

// Folds all questions into one set of flags, since a single play screen has to serve every one of
// them. Several media types share a flag, and a type not named here sets none.
QuestionKinds kindsOf(const std::vector<IconInfo>& questions) {
    QuestionKinds kinds;
    for (const IconInfo& question : questions) {
        const std::string& media = question.mediaType;
        kinds.picture |= media == "Q_JPG" || media == "Q_PNG" || media == "Q_CPNG" || media == "Q_FPNG";
        kinds.text |= media == "Q_TEXT";
        kinds.audio |= media == "Q_AUDIO" || media == "Q_IAUDIO";
        kinds.typed |= question.answerType == "Q_WRITE";
        kinds.fourOptions |= question.answerType == "Q_SELECT_4";
        kinds.fiveOptions |= question.answerType == "Q_SELECT_5";
    }
    return kinds;
}

// Runs the checks over one pack and holds what they pass on to each other. It sets the asset root
// of the global FileUtils, so it is meant for one pack at a time.
class PackChecker {
public:
    // Files are read under packDir and named in messages under shownDir, the folder as the author gave it.
    PackChecker(fs::path packDir, fs::path shownDir, fs::path sharedDir, Diagnostics& diagnostics)
        : _packDir(std::move(packDir)),
          _shownDir(std::move(shownDir)),
          _pack(_packDir.filename().string()),
          _diagnostics(diagnostics) {
        // Two levels up from the pack is the folder holding packs/: for /x/packs/animals it is /x.
        // Engine paths such as packs/animals/config.xml are resolved from there.
        const fs::path root = _packDir.parent_path().parent_path();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRootPath(sharedDir.empty() ? root.string() : sharedDir.string());
        // With a separate shared folder as the asset root, the pack's own root has to become a
        // search path, or packs/ID/... would not be found.
        if (!sharedDir.empty()) files->setSearchPaths({root.string()});
    }

    // checkValues must come first because it fills _questions, _typedAnswers and _levelsCount.
    // checkResources comes before the screen checks so that the pack's atlases are already loaded
    // when the scene files are read.
    void run() {
        checkValues();
        checkMedia();
        checkKeyboard();
        checkResources();
        checkPlayScreen();
        checkLevelsScreen();
        checkSounds();
    }

private:
    // The path as printed in messages, in contrast to asset(), which builds the path the engine
    // looks up.
    std::string shown(const std::string& relative) const { return (_shownDir / relative).string(); }
    std::string asset(const std::string& relative) const { return "packs/" + _pack + "/" + relative; }
    // A file of this pack must be in its folder; a shared one may come from the shared folder.
    bool exists(const std::string& file) const {
        // A path starting with packs/ID/ is tested directly on disk, so a file of the same name in
        // the shared folder cannot stand in for it. For the pack animals,
        // packs/animals/images/a.png becomes images/a.png under _packDir. The error code keeps the
        // test from throwing.
        const std::string own = asset("");
        std::error_code ignored;
        if (file.rfind(own, 0) == 0) return fs::is_regular_file(_packDir / file.substr(own.size()), ignored);
        return engine::FileUtils::getInstance()->isFileExist(file);
    }

    // Collects the state the later checks use. Without a readable config.xml it stops early,
    // leaving no questions, so the media and keyboard checks then find nothing to do.
    void checkValues() {
        const std::string config = shown("config.xml");
        const std::optional<std::string> configBytes = FileBytes::read((_packDir / "config.xml").string());
        if (!configBytes) {
            _diagnostics.error(config, "cannot be read");
            return;
        }
        reportAll(_diagnostics, PackCheck::packConfig(config, *configBytes, _levelsCount));
        std::vector<fs::path> valuesFiles;
        // Passing an error code makes a missing values folder an empty range instead of an
        // exception, and the empty list is reported below.
        for (const auto& entry : fs::directory_iterator(_packDir / "values", _ignored)) {
            if (entry.path().extension() == ".txt") valuesFiles.push_back(entry.path());
        }
        // Directory order is unspecified, so sorting keeps the reports in the same order from run
        // to run. The partition then moves only the English file: deDE, enUS, frFR becomes enUS,
        // deDE, frFR.
        std::sort(valuesFiles.begin(), valuesFiles.end());
        if (valuesFiles.empty()) _diagnostics.error(shown("values"), "no values file (LANGCOUNTRY.txt)");
        // English is the reference the others must agree with, as in the shipped packs.
        std::stable_partition(valuesFiles.begin(), valuesFiles.end(),
                              [](const fs::path& file) { return file.filename() == "enUS.txt"; });
        for (const fs::path& file : valuesFiles) {
            const std::optional<std::string> bytes = FileBytes::read(file.string());
            const std::string place = shown("values/" + file.filename().string());
            std::vector<IconInfo> questions;
            reportAll(_diagnostics, PackCheck::valuesFile(place, bytes.value_or(""), _levelsCount, questions));
            // The first file that yields any questions becomes the reference, which is the English
            // one unless it yields none. Later files are compared with it line by line.
            if (_questions.empty()) {
                _questions = questions;
                _reference = place;
            } else {
                reportAll(_diagnostics, PackCheck::sameQuestions(place, questions, _questions));
            }
            // Answers are gathered from every language, not just the reference, because the pack's
            // one keyboard must spell them all. The set drops answers that languages share.
            for (const IconInfo& question : questions) {
                if (question.answerType == "Q_WRITE") _typedAnswers.insert(question.answer);
            }
        }
    }

    // Walks the reference questions only, since media files are named by question id and not by
    // language. The index doubles as the zero-based line handed to Diagnostics::lineOf.
    void checkMedia() {
        for (std::size_t i = 0; i < _questions.size(); ++i) {
            const IconInfo& question = _questions[i];
            const std::string place = Diagnostics::lineOf(_reference, i);
            const std::string id = std::to_string(question.id);
            const std::string& media = question.mediaType;
            if (media == "Q_JPG" || media == "Q_PNG" || media == "Q_CPNG" || media == "Q_FPNG") {
                // Only Q_JPG reads from jpg/; the three other picture types share png/. Question
                // 12 therefore needs jpg/12.jpg or png/12.png.
                const std::string file = media == "Q_JPG" ? "jpg/" + id + ".jpg" : "png/" + id + ".png";
                const std::optional<std::string> bytes = FileBytes::read((_packDir / file).string());
                if (!bytes) {
                    _diagnostics.error(place, "question " + id + " shows " + shown(file) + ", which is missing");
                    continue;
                }
                std::string reason;
                if (!engine::Image::decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), reason)) {
                    _diagnostics.error(place, "question " + id + ": " + shown(file) + " does not decode: " + reason);
                }
            } else if (media == "Q_AUDIO" || media == "Q_IAUDIO") {
                bool found = false;
                for (const char* extension : {".mp3", ".ogg", ".wav"}) {
                    // On failure file_size returns the largest value, which would pass the size
                    // test, so the error code has to be checked after it. An empty file counts as
                    // absent, and one usable extension is enough.
                    found |= fs::file_size(_packDir / "audios" / (id + extension), _ignored) > 0 && !_ignored;
                }
                if (!found) {
                    _diagnostics.error(
                        place, "question " + id + " plays audios/" + id + ".mp3, .ogg or .wav, and none is there");
                }
            }
        }
    }

    void checkKeyboard() {
        // A pack without typed answers needs no keyboard sheet, so its absence is not an error.
        if (_typedAnswers.empty()) return;
        for (const char* variant : VARIANTS) {
            const std::string sheet = asset(std::string("images/playScreen/keyboard") + variant + ".plist");
            const engine::ValueMap plist = engine::FileUtils::getInstance()->getValueMapFromFile(sheet);
            const auto frames = plist.find("frames");
            if (frames == plist.end()) {
                _diagnostics.error(shown(std::string("images/playScreen/keyboard") + variant + ".plist"),
                                   "the keyboard sheet of typed questions is missing or has no frames");
                continue;
            }
            const engine::ValueMap& names = frames->second.asValueMap();
            // Gathers the keys in a set, so that a key used by many answers is reported once per
            // variant. Fillers are taken byte by byte, which requires one-byte characters, while
            // answers go through AnswerText to be split into characters and turned into key names.
            std::set<std::string> needed = {AnswerText::CEDILLA_KEY};
            for (const char* filler : {KeyboardKeys::LETTER_FILLER, KeyboardKeys::DIGIT_FILLER}) {
                for (const char* c = filler; *c; ++c) needed.insert(std::string(1, *c));
            }
            for (const std::string& answer : _typedAnswers) {
                for (const std::string& character : AnswerText::characters(AnswerText::typingLetters(answer))) {
                    needed.insert(AnswerText::keyText(character));
                }
            }
            for (const std::string& key : needed) {
                if (names.count(key + ".png") == 0) {
                    _diagnostics.error(shown(std::string("images/playScreen/keyboard") + variant + ".plist"),
                                       "no key frame " + key + ".png");
                }
            }
        }
    }

    // Checks the sheets listed in the "images" group and loads the complete ones. Groups with
    // another name are skipped.
    void checkResources() {
        const std::string list = shown("resources.xml");
        const std::optional<std::string> bytes = FileBytes::read((_packDir / "resources.xml").string());
        pugi::xml_document document;
        if (!bytes || !document.load_buffer(bytes->data(), bytes->size())) {
            _diagnostics.error(list, "cannot be read as XML");
            return;
        }
        bool images = false;
        for (pugi::xml_node group : document.document_element().children()) {
            if (std::string(group.attribute("name").value()) != "images") continue;
            images = true;
            for (pugi::xml_node item : group.children()) {
                const std::string path = item.attribute("path").value();
                const std::string name = item.attribute("name").value();
                // offset_debug gives the element's byte position in the parsed buffer, which is
                // turned into a line so that the message points at the item.
                const std::string place = Diagnostics::lineOf(list, lineOfOffset(*bytes, item.offset_debug()));
                bool whole = true;
                // Three variants times two extensions make six files per sheet, each reported
                // separately when missing.
                for (const char* variant : VARIANTS) {
                    for (const char* extension : {".png", ".plist"}) {
                        const std::string file = path + variant + extension;
                        if (!exists(file)) {
                            _diagnostics.error(place, "sheet file " + file + " is missing");
                            whole = false;
                        }
                    }
                }
                // Only a sheet with all six files and a name is loaded, so the image manager is
                // not asked for files already reported as missing. The path without a suffix is
                // the one loaded.
                if (whole && !name.empty()) kit::ImageManager::getInstance()->loadAtlas(path + ".plist", name);
            }
        }
        if (!images) _diagnostics.error(list, "no group \"images\": the pack loader would never finish");
    }

    // Loads a scene file through the kit; what the kit complains about becomes a warning.
    CheckedScreen* loadScreen(const std::string& file) {
        CheckedScreen* screen = CheckedScreen::create();
        std::vector<std::string> complaints;
        // The sink holds a reference to the local vector, so it must be reset before this method
        // returns; it is cleared right after the load, ahead of both exits.
        engine::setLogSink([&complaints](const std::string& line) { complaints.push_back(line); });
        const bool loaded = screen->load(file);
        engine::setLogSink(nullptr);
        if (!loaded) {
            // Cuts the packs/ID/ prefix off again, because shown() expects a path relative to the
            // pack. The collected complaints are dropped in this case, and callers stop on the
            // null result.
            _diagnostics.error(shown(file.substr(asset("").size())), "cannot be read");
            return nullptr;
        }
        for (const std::string& complaint : complaints) reportLine(_diagnostics, complaint, true);
        return screen;
    }

    // Reports a missing node and a node of the wrong type as different errors. The cast accepts
    // subclasses of T. With T as engine::Node any node passes, so such a call tests presence alone
    // and its kind is never printed.
    template <class T>
    void require(CheckedScreen* screen, const std::string& file, const std::string& path, const char* kind,
                 const char* neededBy) {
        engine::Node* node = screen->getChildByPath(path);
        if (!node) {
            _diagnostics.error(file, "node \"" + path + "\" is missing (" + neededBy + ")");
        } else if (!dynamic_cast<T*>(node)) {
            _diagnostics.error(file, "node \"" + path + "\" must be a " + kind + " (" + neededBy + ")");
        }
    }

    void checkPlayScreen() {
        const std::string file = asset("scenes/PlayScreen.xml");
        CheckedScreen* screen = loadScreen(file);
        if (!screen) return;
        const std::string place = shown("scenes/PlayScreen.xml");
        // The nodes required up to the skip popup do not depend on the questions; the ones after
        // it follow these flags.
        const QuestionKinds kinds = kindsOf(_questions);
        require<engine::Label>(screen, place, "description", "label", "every question");
        require<engine::Node>(screen, place, "menu", "menu", "the first-run tutorial");
        require<engine::Label>(screen, place, "popupHelp/hint", "label", "every question's hints");
        require<engine::Label>(screen, place, "popupHelp/userCredits", "label", "every question's hints");
        require<engine::MenuItem>(screen, place, "popupHelp/menu/btnHint1", "button", "every question's hints");
        require<engine::Node>(screen, place, "popupRewardedVideo", "node", "every question");
        require<engine::MenuItem>(screen, place, "menuRewardedVideo/buttonRewardedVideo", "button", "every question");
        // The skip popup is optional, but once it exists its label and button are required.
        if (screen->getChildByPath("popupSkip")) {
            require<engine::Label>(screen, place, "popupSkip/userCredits", "label", "the skip popup");
            require<engine::MenuItem>(screen, place, "popupSkip/menu/btnSkipConfirmation", "button", "the skip popup");
        }
        if (kinds.picture) require<engine::Sprite>(screen, place, "iconTypeImageHolder/icon", "sprite", "pictures");
        if (kinds.text) require<engine::Label>(screen, place, "iconTypeTextHolder/icon", "label", "text questions");
        if (kinds.audio) {
            require<engine::MenuItem>(screen, place, "iconTypeAudioHolder/player", "button", "audio questions");
            require<engine::Node>(screen, place, "iconTypeAudioHolder/playerStopped", "node", "audio questions");
            require<engine::Node>(screen, place, "iconTypeAudioHolder/playerPlaying", "node", "audio questions");
        }
        if (kinds.typed) {
            require<engine::Label>(screen, place, "answerTypeTypingHolder/answer", "label", "typed answers");
            require<engine::Node>(screen, place, "answerTypeTypingHolder/keyboardHolder", "node", "typed answers");
            require<engine::MenuItem>(screen, place, "answerTypeTypingHolder/menu/backspace", "button",
                                      "typed answers");
        }
        // Five options include the four, so a pack with both types needs option1 to option5.
        // Without multiple choice the count is 0 and the loop does not run.
        const int options = kinds.fiveOptions ? 5 : kinds.fourOptions ? 4 : 0;
        for (int slot = 1; slot <= options; ++slot) {
            require<kit::TextMenuItem>(screen, place, "answerTypeSelectHolder/option" + std::to_string(slot),
                                       "button with a text", "multiple choice");
        }
    }

    void checkLevelsScreen() {
        CheckedScreen* screen = loadScreen(asset("scenes/LevelsScreen/screen.xml"));
        if (!screen) return;
        const std::string place = shown("scenes/LevelsScreen/screen.xml");
        require<engine::Node>(screen, place, "list", "node", "the levels list");
        // Only the presence of these params is checked, not their values.
        for (const char* param : {"scrollW", "scrollH", "itemH"}) {
            if (screen->params.count(param) == 0)
                _diagnostics.error(place, std::string("param ") + param + " is missing");
        }
        // Looking up an absent param yields an empty string, so a screen without itemsXML uses the
        // shared item.xml and one without promoLevel has no promo.
        const bool individual = screen->params["itemsXML"] == "individual";
        // Rounds up so that a partly filled last level still gets its item file: with 10 questions
        // per level, a count of 25 would give (25 + 9) / 10 = 3. A shared item file is checked
        // once, whatever the count.
        const int levels = (_levelsCount + PackCheck::QUESTIONS_PER_LEVEL - 1) / PackCheck::QUESTIONS_PER_LEVEL;
        for (int level = 1; level <= (individual ? levels : 1); ++level) {
            requireItem(individual ? "scenes/LevelsScreen/item" + std::to_string(level) + ".xml"
                                   : "scenes/LevelsScreen/item.xml");
        }
        if (screen->params["promoLevel"] == "true") {
            requireItem("scenes/LevelsScreen/promo.xml");
            // A search anchored at position 0 is a prefix test; an absent link is empty and is
            // reported too.
            if (screen->params["promoLinkAndroid"].rfind("https://", 0) != 0) {
                _diagnostics.error(place, "promoLinkAndroid must be an https link");
            }
        }
    }

    // Loads one item file under a throwaway owner that knows no callbacks. Unlike loadScreen, it
    // reports the loader's complaints even when the load fails.
    void requireItem(const std::string& relative) {
        CheckedScreen* owner = CheckedScreen::create();
        kit::SceneLoader loader(owner);
        std::vector<std::string> complaints;
        engine::setLogSink([&complaints](const std::string& line) { complaints.push_back(line); });
        engine::Node* node = loader.loadNode(asset(relative));
        engine::setLogSink(nullptr);
        for (const std::string& complaint : complaints) reportLine(_diagnostics, complaint, true);
        // Casting a null pointer gives null, so a file that yields no node and one that yields
        // another kind of node end in the same error.
        if (!dynamic_cast<engine::MenuItem*>(node)) {
            _diagnostics.error(shown(relative), "must describe one menu item");
        }
    }

    // Missing sounds are reported as warnings, not errors.
    void checkSounds() {
        for (const char* sound : {"audios/theme.mp3", "audios/congrats.mp3", "audios/wrong.mp3"}) {
            if (!fs::is_regular_file(_packDir / sound, _ignored)) {
                _diagnostics.warning(shown(sound), "is missing: the screens stay silent there");
            }
        }
    }

    static std::size_t lineOfOffset(const std::string& bytes, std::ptrdiff_t offset) {
        if (offset < 0) return 0;
        return static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
    }

    fs::path _packDir;
    fs::path _shownDir;
    std::string _pack;
    Diagnostics& _diagnostics;
    // Handed to PackCheck::packConfig to be filled in; it stays 0 when config.xml cannot be read.
    // The levels check divides it by the questions per level.
    int _levelsCount = 0;
    // Questions of the reference values file, whose shown path is in _reference.
    std::vector<IconInfo> _questions;
    std::string _reference;
    std::set<std::string> _typedAnswers;
    // Shared by the file system calls that must not throw. Each call overwrites it, so it only
    // tells about the latest one.
    std::error_code _ignored;
};

}  // namespace

int CheckPackCommand::run(const std::vector<std::string>& arguments, std::ostream& err) {
    std::string packDir;
    std::string shared;
    // An --assets without a value after it is treated as a folder name: it fails as a second
    // folder here, or fails the packs/ID test below.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--assets" && i + 1 < arguments.size()) {
            shared = arguments[++i];
        } else if (packDir.empty()) {
            packDir = arguments[i];
        } else {
            err << USAGE;
            return 2;
        }
    }
    std::error_code ignored;
    // A trailing slash, as a shell completes a folder, names the same pack.
    fs::path given = fs::path(packDir).lexically_normal();
    // "packs/animals/" has an empty last part after normalizing, and its parent is
    // "packs/animals". Without this step the test below would see "animals" instead of "packs" as
    // the parent's name.
    if (!given.has_filename()) given = given.parent_path();
    if (packDir.empty() || !fs::is_directory(given, ignored) || given.parent_path().filename() != "packs") {
        err << "brivo-content check-pack: PACK-DIR must be a folder packs/ID\n\n" << USAGE;
        return 2;
    }
    // The window is exactly twice the 480 x 320 design size in both directions, so SHOW_ALL scales
    // by 2 without borders.
    engine::HeadlessGLView* view = engine::HeadlessGLView::create("check-pack", {960, 640});
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(view);

    Diagnostics diagnostics(err);
    // The pack path must be absolute because the checker goes up two levels from it, which would
    // leave nothing of "packs/animals". An omitted shared folder stays an empty path, the
    // checker's sign to use the pack's own root. The temporary checker is gone before the Director
    // is destroyed.
    PackChecker(fs::absolute(given), given, shared.empty() ? fs::path() : fs::absolute(shared), diagnostics).run();
    diagnostics.finish();
    engine::Director::destroyInstance();
    return diagnostics.errorCount() > 0 ? 1 : 0;
}

}  // namespace content
