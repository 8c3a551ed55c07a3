/*
 * Sets the GL switches on construction and puts fixed values back on destruction, not the ones it
 * found.
 */
#include "engine/ui/UiGLState.h"

#include <epoxy/gl.h>

#include "engine/render/backends/GLRenderer.h"

namespace engine {

UiGLState::UiGLState(Renderer& renderer) : gl_(dynamic_cast<GLRenderer*>(&renderer) != nullptr) {
    if (!gl_) return;
    glEnable(GL_BLEND);
    // Alpha uses factor one for the source: 0.5 over 0.5 gives 0.75 coverage, not 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
}

UiGLState::~UiGLState() {
    if (!gl_) return;
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
