#pragma once
// The model loader's one use of textures, kept in a file of its own (see Model.h).

#include <memory>
#include <string>

namespace engine {

class Texture;
class Texture2D;

// A picture from RGBA rows given top row first, as image files keep them.
std::shared_ptr<Texture2D> MakeModelTexture(std::string name, int width, int height, const unsigned char* rgba);
Texture* AsTexture(Texture2D* texture);

}  // namespace engine
