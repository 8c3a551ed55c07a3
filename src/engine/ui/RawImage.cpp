#include "engine/ui/RawImage.h"

namespace engine {

// Out of line so the class, and with it its registration, lives in this file.
RawImage::~RawImage() = default;

NOCHE_REGISTER(RawImage)

}  // namespace engine
