#pragma once
// The game's events as lines of the event log (engine/app/EventLog.h): the one place that knows the
// log's kinds and fields for what happens in a night. The runner subscribes its world before the first
// scene; a test that reads log lines subscribes its own.

namespace engine {
class World;
}

namespace noche {

// For as long as `world` lives; a world subscribed twice writes every line twice.
void RegistrarEventos(engine::World& world);

}  // namespace noche
