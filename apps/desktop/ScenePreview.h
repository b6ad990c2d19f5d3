#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"

// A content author's viewer of one scene file: it plays the file's "onEnter" event, every button
// prints its callback text when pressed, and reload() reads the file again after an edit.
class ScenePreview : public engine::Scene, public kit::NodeExt {
public:
    // Null (logged) when the file cannot be loaded.
    static ScenePreview* create(const std::string& path);

    bool init() override;
    void onEnter() override;
    kit::MenuCallback get_callback_by_description(const std::string& text) override;
    // Builds the file's nodes again; keeps what is shown when the edited file cannot be read.
    void reload();

private:
    explicit ScenePreview(std::string path) : _path(std::move(path)) {}

    std::string _path;
};
