#pragma once
// The renderer interface has no blend or depth switches yet: while the interface draws, a GL backend
// gets blending on and depth testing and culling off here, and back as cameras expect them afterwards.
// Other backends are left alone.

namespace engine {

class Renderer;

class UiGLState {
public:
    explicit UiGLState(Renderer& renderer);
    ~UiGLState();
    UiGLState(const UiGLState&) = delete;
    UiGLState& operator=(const UiGLState&) = delete;

private:
    bool gl_ = false;
};

}  // namespace engine
