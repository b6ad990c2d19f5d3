#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

namespace kit {
class NodeExt;
}  // namespace kit

// Node lookups of one screen by path. A node the screen file lacks (the first missing name of the path), or a
// node of another kind than the code needs, is logged once per visit with the screen file and yields null; every
// caller checks for it. The screen's fault log keeps what was logged, so a new ScreenNodes repeats nothing.
class ScreenNodes {
public:
    // Does not retain the screen; it owns this object.
    ScreenNodes(const kit::NodeExt& screen, std::string screenFile);

    engine::Node* find(const std::string& path);
    // The node at path as T, or null (logged once) when it is missing or of another kind.
    template <class T>
    T* find(const std::string& path) {
        engine::Node* node = find(path);
        if (node == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(node);
        if (typed == nullptr) reportWrongKind(path);
        return typed;
    }

    // Sets the label's text when the label exists.
    void setLabelText(const std::string& path, const std::string& text);
    void setVisible(const std::string& path, bool visible);

    const std::string& getScreenFile() const { return _screenFile; }

private:
    void reportWrongKind(const std::string& path);

    const kit::NodeExt& _screen;
    std::string _screenFile;
};
