#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipData.h"

#include <memory>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::optional<std::filesystem::path> file)
    : name_(std::move(name)), file_(std::move(file)) {}

// Out of line so the class, and with it the asset kind below, lives in this file.
AudioClip::~AudioClip() = default;

namespace {
// Any non-empty name is a clip for now; an empty one is a mistake in the scene. The sound's file is
// found and checked here, while the scene loads, not on its first play in the middle of a night.
[[maybe_unused]] const bool kClipKind =
    (Assets::RegisterKind("AudioClip",
                          [](const std::string& name) -> std::unique_ptr<Object> {
                              if (name.empty()) return nullptr;
                              auto clip = std::make_unique<AudioClip>(name);
                              ClipData::Of(*clip);
                              return clip;
                          }),
     true);
}  // namespace

}  // namespace engine
