#pragma once
// A sound clip, shared by name: scene fields hold the clip's name and resolve to the one clip of that
// name (asset kind "AudioClip"). The sound data comes with the audio backend.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/io/Assets.h"

namespace engine {

class AudioClip : public Object {
public:
    explicit AudioClip(std::string name, std::optional<std::filesystem::path> file = std::nullopt);
    ~AudioClip() override;

    const std::string& name() const { return name_; }
    const std::optional<std::filesystem::path>& file() const { return file_; }

private:
    std::string name_;
    std::optional<std::filesystem::path> file_;
};

}  // namespace engine

NOCHE_ASSET_FIELD(engine::AudioClip, "AudioClip")
