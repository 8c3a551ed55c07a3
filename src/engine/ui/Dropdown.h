#pragma once
// A drop-down list of texts. A tap opens the list over everything on its canvas, one entry per option
// below the widget; a tap on an entry picks it, a tap anywhere else closes the list unchanged.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/io/Registry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown final : public Selectable {
    NOCHE_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    int value = 0;
    Text* captionText = nullptr;  // shows the chosen option
    float itemHeight = 40.0f;
    glm::vec4 listColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 itemTextColor{0.2f, 0.2f, 0.2f, 1.0f};
    UiEvent<int> onValueChanged;

    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_ != nullptr; }
    // The open list's entry objects, in option order (empty when closed).
    const std::vector<GameObject*>& items() const { return items_; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEvent& e) override;

    // Called by the open list.
    void Pick(int index);

private:
    void Set(int v, bool notify);
    GameObject* list_ = nullptr;
    GameObject* blocker_ = nullptr;
    std::vector<GameObject*> items_;
};

}  // namespace engine
