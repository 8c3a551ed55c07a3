#pragma once
// A text label. Only what the game sets today: the words, their colour and size; drawing comes with the
// interface renderer.

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {

class Text : public Behaviour {
    NOCHE_COMPONENT(Text)
public:
    ~Text() override;

    std::string text;                         // UTF-8
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // rgba
    int fontSize = 14;
};

}  // namespace engine
