#pragma once

#include <string>

#include "engine/menu/MenuItem.h"

namespace engine {

class Label;

// A menu item shown by a text label: it grows a little while selected and turns grey while disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float SELECTED_SCALE = 1.2f;

    // Null without a label.
    static MenuItemLabel* create(Label* label, const MenuCallback& callback = nullptr);

    // Replaces the label's text; the item takes the new size.
    void setString(const std::string& text);
    Label* getLabel() const { return _label; }
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return _disabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;
    bool initWithLabel(Label* label, const MenuCallback& callback);

private:
    void fitToLabel();

    Label* _label = nullptr;
    Color3B _disabledColor{126, 126, 126};
    Color3B _enabledColor = Color3B::WHITE;
    float _unselectedScale = 1;
};

}  // namespace engine
