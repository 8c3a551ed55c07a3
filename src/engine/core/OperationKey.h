#pragma once
// A behaviour's own operation named by member pointer, for delayed calls: the scheduler keeps the
// pointer's bytes and a typed thunk, so a misspelt operation is a compile error and firing a call looks
// nothing up.

#include <cstring>
#include <type_traits>

namespace engine {

class Behaviour;

class OperationKey {
public:
    OperationKey() = default;

    template <class C>
    static OperationKey Of(void (C::*op)()) {
        static_assert(std::is_base_of_v<Behaviour, C>, "delayed calls name an operation of a behaviour");
        static_assert(sizeof(op) <= kBytes, "member pointer larger than expected");
        OperationKey k;
        std::memcpy(k.bytes_, &op, sizeof(op));
        k.call_ = &Call<C>;
        return k;
    }

    bool valid() const { return call_ != nullptr; }
    void operator()(Behaviour& owner) const { call_(owner, *this); }
    bool operator==(const OperationKey& o) const {
        return call_ == o.call_ && std::memcmp(bytes_, o.bytes_, kBytes) == 0;
    }

private:
    static constexpr std::size_t kBytes = 2 * sizeof(void*);
    using Thunk = void (*)(Behaviour&, const OperationKey&);

    template <class C>
    static void Call(Behaviour& owner, const OperationKey& k) {
        void (C::*op)();
        std::memcpy(&op, k.bytes_, sizeof(op));
        // Checked, not assumed: a call keyed with another class's operation does nothing.
        if (auto* self = dynamic_cast<C*>(&owner)) (self->*op)();
    }

    alignas(void*) unsigned char bytes_[kBytes]{};
    Thunk call_ = nullptr;
};

}  // namespace engine
