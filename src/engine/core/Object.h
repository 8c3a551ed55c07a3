#pragma once
#include <cstdint>

namespace engine {

// Base of everything the engine owns and hands out by pointer: game objects and components.
class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) : id_(NextId()) {}
    Object& operator=(const Object&) { return *this; }

    std::uint64_t InstanceId() const { return id_; }

protected:
    Object() : id_(NextId()) {}

private:
    static std::uint64_t NextId();
    std::uint64_t id_;
};

}  // namespace engine
