/*
 * Builds a list of options as temporary objects on the root canvas and turns a tap on one into a
 * new value. Show makes a full-size sheet and then the list with its entries; each DropdownEntry
 * calls back into its owner, to Pick or to Hide. list_ doubles as the open flag, so Hide clears it
 * together with blocker_ and items_. Value changes made by method go through Set, which clamps,
 * refreshes the caption and raises the event.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// An entry of the open list, or the invisible sheet behind it that closes it.
class DropdownEntry final : public Behaviour, public PointerHandler {
public:
    // Cleared by Dropdown::OnDestroy, after which a click on the entry does nothing.
    Dropdown* owner = nullptr;
    int index = -1;  // -1: the sheet behind the list
    void OnPointerClick(const PointerEvent&) override {
        if (!owner) return;
        if (index >= 0)
            owner->Pick(index);
        else
            owner->Hide();
    }
};

GameObject* MakeChild(World& world, Transform& parent, std::string name) {
    GameObject* g = world.CreateGameObject(std::move(name), parent.gameObject().scene());
    g->setLayer(parent.gameObject().layer());
    g->transform().SetParent(&parent, false);
    return g;
}

}  // namespace

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

// Clamps to the options: of three, 7 becomes 2 and -1 becomes 0; with none the value is 0. An
// unchanged value refreshes the caption but raises no event, even with notify set. The new value
// is stored before the event, so listeners read it already in place.
void Dropdown::Set(int v, bool notify) {
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value) {
        RefreshShownValue();
        return;
    }
    value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value);
}

void Dropdown::RefreshShownValue() {
    if (!captionText || captionText->IsDestroyed()) return;
    // value is a public field that can be written without Set, so it may be out of range here; the
    // caption is then blank.
    captionText->text = value >= 0 && value < static_cast<int>(options.size())
                            ? options[static_cast<std::size_t>(value)]
                            : "";
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    // The list goes on the root canvas, last, so it draws over the rest of the interface.
    Canvas* canvas = nullptr;
    // Climbs all the way up and keeps the root canvas, not a nested one. With no canvas above, the
    // list hangs on the widget itself.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) canvas = c;
    Transform& root = canvas ? canvas->transform() : transform();
    World& w = world();

    // Made before the list, so the list comes later in the hierarchy and is hit first where the
    // two overlap.
    blocker_ = MakeChild(w, root, "Blocker");
    auto* sheetRect = blocker_->AddComponent<RectTransform>();
    sheetRect->anchorMin = {0, 0};
    sheetRect->anchorMax = {1, 1};
    sheetRect->sizeDelta = {0, 0};
    // Fully transparent, but still a graphic: without one the sheet would not be among the objects
    // a pointer can hit.
    blocker_->AddComponent<Image>()->color = {0, 0, 0, 0};
    auto* sheet = blocker_->AddComponent<DropdownEntry>();
    sheet->owner = this;

    // Under the widget, as wide as it; placed in the canvas's own units.
    const auto corners = WorldCornersOf(gameObject());
    const glm::vec2 lowerLeft(root.InverseTransformPoint(corners[0]));
    const glm::vec2 lowerRight(root.InverseTransformPoint(corners[3]));
    const float width = glm::length(lowerRight - lowerLeft);
    list_ = MakeChild(w, root, "Dropdown List");
    auto* listRect = list_->AddComponent<RectTransform>();
    listRect->anchorMin = listRect->anchorMax = {0.5f, 0.5f};
    // The pivot is the top left corner, so the list hangs down from the widget's lower left one.
    // The anchors sit at the root's centre, hence the subtraction below. Three options of height
    // 40 make it 120 high.
    listRect->pivot = {0.0f, 1.0f};
    listRect->anchoredPosition = lowerLeft - LocalRectOf(root.gameObject()).center();
    listRect->sizeDelta = {width, itemHeight * static_cast<float>(options.size())};
    list_->AddComponent<Image>()->color = listColor;

    const int fontSize = captionText ? captionText->fontSize : 14;
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* item = MakeChild(w, list_->transform(), "Item " + std::to_string(i) + ": " + options[i]);
        auto* r = item->AddComponent<RectTransform>();
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        r->pivot = {0.5f, 1.0f};
        // Measured down from the list's top edge: at height 40, entry 2 sits at -80.
        r->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        r->sizeDelta = {0, itemHeight};
        auto* back = item->AddComponent<Image>();
        // The entry shown now stands out from the list a little towards the text's colour, so its text
        // stays readable on a dark list as on a light one.
        back->color = static_cast<int>(i) == value
                          ? glm::vec4(glm::vec3(glm::mix(listColor, itemTextColor, 0.25f)), 1.0f)
                          : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        auto* entry = item->AddComponent<DropdownEntry>();
        entry->owner = this;
        entry->index = static_cast<int>(i);
        GameObject* label = MakeChild(w, item->transform(), "Item Label");
        auto* lr = label->AddComponent<RectTransform>();
        lr->anchorMin = {0, 0};
        lr->anchorMax = {1, 1};
        lr->sizeDelta = {-20, 0};
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        text->fontSize = fontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        // Keeps the label out of hit tests, so the entry's own image takes the tap.
        text->raycastTarget = false;
        items_.push_back(item);
    }
    // Laid out now so the list can be hit before the next frame's layout.
    if (canvas) canvas->UpdateLayout(canvas->screenSize());
}

void Dropdown::Hide() {
    if (!IsExpanded()) return;
    for (GameObject* g : {list_, blocker_}) {
        if (!g || g->IsDestroyed()) continue;
        // Switched off first, so code that checks activeInHierarchy skips it from now on, however
        // soon Destroy takes effect.
        g->SetActive(false);
        world().Destroy(g);
    }
    list_ = blocker_ = nullptr;
    items_.clear();
}

// Closes before setting the value, so a listener of onValueChanged finds the list shut and may
// open it again.
void Dropdown::Pick(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::OnDisable() {
    Hide();
}

void Dropdown::OnDestroy() {
    // The list lives on the canvas; its entries must not call back into a freed list.
    for (GameObject* item : items_)
        if (auto* e = item->GetComponent<DropdownEntry>()) e->owner = nullptr;
    if (blocker_)
        if (auto* e = blocker_->GetComponent<DropdownEntry>()) e->owner = nullptr;
    Hide();
}

NOCHE_REGISTER(Dropdown, NOCHE_SELECTABLE_FIELDS(Dropdown), engine::Field("options", &Dropdown::options),
               engine::Field("value", &Dropdown::value), engine::Field("captionText", &Dropdown::captionText),
               engine::Field("itemHeight", &Dropdown::itemHeight),
               engine::Field("listColor", &Dropdown::listColor),
               engine::Field("itemTextColor", &Dropdown::itemTextColor),
               engine::Field("onValueChanged", &Dropdown::onValueChanged),
               engine::Operation("Show", &Dropdown::Show), engine::Operation("Hide", &Dropdown::Hide))

}  // namespace engine
