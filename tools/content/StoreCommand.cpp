/*
 * Parses the arguments into a Request, inspects the store file through StoreJournal, and then
 * either prints from that inspection or passes it to write. Only write uses the engine's
 * singletons: it points FileUtils at the folder, sets one value through UserDefault, destroys the
 * instance and inspects the file again to learn whether the value arrived. Arguments that do not
 * parse give exit code 2; other failures give 1.
 */
#include "content/StoreCommand.h"

#include <filesystem>
#include <optional>

#include "content/CommandArguments.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/StoreJournal.h"
#include "engine/storage/UserDefault.h"

namespace content {

const char* const StoreCommand::USAGE =
    "usage: brivo-content store list WRITABLE-DIR\n"
    "       brivo-content store get WRITABLE-DIR KEY\n"
    "       brivo-content store set [--type bool|int|string] WRITABLE-DIR KEY VALUE\n"
    "\n"
    "Reads or writes the user defaults of a saved game: WRITABLE-DIR is the folder the game keeps them in\n"
    "(brivo-play --writable DIR; UserDefault.store inside it). 'list' prints every key with its type and\n"
    "value, one a line, tab-separated; 'get' prints one value. 'set' writes one value as the game does,\n"
    "creating the store when there is none. A key keeps the type it has; a new key needs --type. Values:\n"
    "bool true/false (or 1/0), int a whole number from -2147483648 to 2147483647, string any text.\n"
    "\n"
    "A damaged store is read as the game would read it, with a warning, and never written: the game\n"
    "repairs it when it next starts (keeping a copy beside it). Do not write while the game runs.\n";

namespace {
using engine::StoredValue;

// STRING leaves the switch for the shared return at the end, which also gives the function a
// result for a value outside the listed kinds.
const char* typeName(StoredValue::Kind kind) {
    switch (kind) {
        case StoredValue::Kind::BOOLEAN:
            return "bool";
        case StoredValue::Kind::INTEGER:
            return "int";
        case StoredValue::Kind::STRING:
            break;
    }
    return "string";
}

// These are the names typeName prints, so a type shown by 'list' can be passed back to --type.
std::optional<StoredValue::Kind> kindNamed(const std::string& name) {
    if (name == "bool") return StoredValue::Kind::BOOLEAN;
    if (name == "int") return StoredValue::Kind::INTEGER;
    if (name == "string") return StoredValue::Kind::STRING;
    return std::nullopt;
}

// A bool is held as the text "1" or "0", and anything other than "1" shows as false. Ints and
// strings are already in their printed form.
std::string shown(const StoredValue& value) {
    if (value.kind == StoredValue::Kind::BOOLEAN) return value.text == "1" ? "true" : "false";
    return value.text;
}

struct Request {
    std::string action;
    std::string folder;
    std::string key;
    std::string value;
    // Stays empty unless --type was given; write then falls back on the type the key already has
    // in the store.
    std::optional<StoredValue::Kind> type;
};

// Nothing, with the reason in `err`, when the arguments do not make a request.
std::optional<Request> parse(const std::vector<std::string>& arguments, std::ostream& err) {
    Request request;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--type") {
            // The length test comes first so that a trailing --type does not read past the end.
            // The assignment then stores the kind and tests it in one go, an unknown name leaving
            // it empty.
            if (i + 1 >= arguments.size() || !(request.type = kindNamed(arguments[i + 1]))) {
                err << "brivo-content store: --type needs bool, int or string\n";
                return std::nullopt;
            }
            // Skips the type's name, so it is not counted as a positional argument. The option may
            // stand anywhere, even after VALUE.
            ++i;
        } else {
            positional.push_back(arguments[i]);
        }
    }
    // The counts include the action word itself: 'get' needs get, WRITABLE-DIR and KEY, which
    // makes 3. The value 0 stands for a missing or unknown action.
    const std::size_t wanted = positional.empty()        ? 0
                               : positional[0] == "list" ? 2
                               : positional[0] == "get"  ? 3
                               : positional[0] == "set"  ? 4
                                                         : 0;
    if (wanted == 0 || positional.size() != wanted || (request.type && positional[0] != "set")) {
        err << StoreCommand::USAGE;
        return std::nullopt;
    }
    request.action = positional[0];
    request.folder = positional[1];
    if (wanted > 2) request.key = positional[2];
    if (wanted > 3) request.value = positional[3];
    return request;
}

// The value in the stored form of its type; nothing, with the reason in `err`, when it does not read as that type.
std::optional<std::string> storedText(StoredValue::Kind kind, const std::string& value, const std::string& key,
                                      std::ostream& err) {
    // The text returned must be exactly what the store gives back on reading, because write
    // compares the two afterwards. Both "true" and "1" therefore become "1".
    if (kind == StoredValue::Kind::BOOLEAN) {
        if (value == "true" || value == "1") return std::string("1");
        if (value == "false" || value == "0") return std::string("0");
        err << "brivo-content store: " << key << " is a bool: give true or false, not '" << value << "'\n";
        return std::nullopt;
    }
    if (kind == StoredValue::Kind::INTEGER) {
        std::optional<int> number = CommandArguments::integer(value);
        if (!number) {
            err << "brivo-content store: " << key << " is an int: '" << value
                << "' is not a whole number from -2147483648 to 2147483647\n";
            return std::nullopt;
        }
        // Printing the parsed number again gives one spelling for each value, however it was
        // typed, so the comparison after writing does not fail over a difference in spelling.
        return std::to_string(*number);
    }
    return value;
}

int write(const Request& request, const engine::StoreJournal::Inspection& store, const std::string& path,
          std::ostream& err) {
    // Stands ahead of everything that touches UserDefault, so a damaged store is left exactly as
    // it was found.
    if (!store.problem.empty()) {
        err << path << ": error: the store " << store.problem
            << "; refusing to write over it. Start the game once with this folder: it repairs the store and keeps a "
               "copy of the damaged one beside it.\n";
        return 1;
    }
    auto known = store.values.find(request.key);
    std::optional<StoredValue::Kind> kind = request.type;
    // An explicit --type comes first, then the type already stored; a key with neither is refused
    // below rather than given a guessed type.
    if (!kind && known != store.values.end()) kind = known->second.kind;
    if (!kind) {
        err << "brivo-content store: " << request.key << " is not in the store yet: give its type with --type\n";
        return 1;
    }
    // Can only hold when --type was given, since otherwise the kind was taken from the stored
    // value itself. Passing --type int for a key stored as a bool ends here.
    if (known != store.values.end() && known->second.kind != *kind) {
        err << "brivo-content store: " << request.key << " is stored as " << typeName(known->second.kind) << ", not "
            << typeName(*kind) << "; the game would read the new value differently\n";
        return 1;
    }
    std::optional<std::string> text = storedText(*kind, request.value, request.key, err);
    if (!text) return 1;

    // Has to come before UserDefault::getInstance, which is given no folder of its own; the other
    // way round it could open a store elsewhere.
    engine::FileUtils::getInstance()->setWritablePath(request.folder);
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    const char* key = request.key.c_str();
    if (*kind == StoredValue::Kind::BOOLEAN) defaults->setBoolForKey(key, *text == "1");
    // stoi cannot fail here: the text was made by to_string from an int.
    if (*kind == StoredValue::Kind::INTEGER) defaults->setIntegerForKey(key, std::stoi(*text));
    if (*kind == StoredValue::Kind::STRING) defaults->setStringForKey(key, *text);
    // The instance is gone before the file is inspected again, so the check below rests on the
    // file and not on values held in memory.
    engine::UserDefault::destroyInstance();

    // The store logs a write the disk refused; reading it back is what tells the caller.
    engine::StoreJournal::Inspection after = engine::StoreJournal::inspect(path);
    auto written = after.values.find(request.key);
    // Compares with the normalised text, not with what the user typed: for a bool given as "true"
    // the store must hold "1".
    if (written == after.values.end() || written->second.text != *text) {
        err << path << ": error: the value could not be written\n";
        return 1;
    }
    return 0;
}
}  // namespace

int StoreCommand::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::optional<Request> request = parse(arguments, err);
    if (!request) return 2;
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so a folder that does not
    // exist or cannot be examined ends in the same message.
    if (!std::filesystem::is_directory(request->folder, error)) {
        err << request->folder << ": error: not a folder (give the saved game's writable folder)\n";
        return 1;
    }
    const std::string path = (std::filesystem::path(request->folder) / engine::UserDefault::FILE_NAME).string();
    const engine::StoreJournal::Inspection store = engine::StoreJournal::inspect(path);
    // Branches off before the test for a missing store, because 'set' may create one while 'list'
    // and 'get' need one to read.
    if (request->action == "set") return write(*request, store, path, err);

    if (!store.exists) {
        err << path << ": error: no saved game here (the game writes it on its first start)\n";
        return 1;
    }
    // The warning goes to err and the values to out, so a script that captures the output gets the
    // values alone, even from a damaged store.
    if (!store.problem.empty()) {
        err << path << ": warning: the store " << store.problem
            << "; showing what the game would read. The game repairs it when it next starts.\n";
    }
    if (request->action == "list") {
        for (const auto& [key, value] : store.values)
            out << key << '\t' << typeName(value.kind) << '\t' << shown(value) << '\n';
        return 0;
    }
    // Only 'get' arrives here: parse accepts three actions, and the other two have returned by
    // now.
    auto found = store.values.find(request->key);
    if (found == store.values.end()) {
        err << path << ": error: no key '" << request->key << "'\n";
        return 1;
    }
    out << shown(found->second) << '\n';
    return 0;
}

}  // namespace content
