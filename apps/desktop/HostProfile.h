#pragma once

#include <optional>
#include <string>

#include "bridge/Callbacks.h"

// What the desktop host knows of an earlier installation: the user record and the built-in pack's level
// progress it answers with. Read from a text file of `key = value` lines; "#" starts a comment line.
struct HostProfile {
    // Zero numbers and empty texts: a player the host has never seen.
    Callbacks::User user;
    // As the host sends it: each level's answered count followed by a comma, in brackets ("[50,12,]").
    std::string levels = "[]";

    // Keys: credits, score (whole numbers), uid, name, fbUid, levels; each at most once. Nothing, with the
    // line and the reason in `error`, for an unknown key, a line without "=", a number that is not one or levels
    // not in the host's form.
    static std::optional<HostProfile> parse(const std::string& text, std::string& error);
    // The file's text through parse; `error` starts with the path.
    static std::optional<HostProfile> load(const std::string& path, std::string& error);
};
