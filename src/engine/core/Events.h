#pragma once
// A world's typed events: gameplay says what happened as a plain struct, and whoever cares (the event
// log, a test) subscribes to that type. Nothing here knows the structs or where they end up.
//
//   struct TrabaLiberada { std::string_view traba; int cuenta, objetivo; };
//   engine::Subscription s = world.events().On<TrabaLiberada>([](const TrabaLiberada& e) { ... });
//   world.events().Emit(TrabaLiberada{"Candado", 1, 5});
//
// Emit delivers at once, to the subscribers of that type in the order they subscribed, so what listens
// sees events in the order they happen. A type nobody listens to costs a bounds check and allocates
// nothing. A handler may subscribe or drop subscriptions while an event is delivered: one made then hears
// the next event, not this one; one dropped then hears nothing more, and its slot is reclaimed once the
// delivery ends. Strings in an event (string_view) are valid only during the call.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Events;

// Unsubscribes when dropped. A subscription that outlives its world does nothing when it goes.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Drop(); }

    void Drop();
    // Lets go of the handle and leaves the handler subscribed for as long as the world lives.
    void Release() {
        owner_.reset();
        id_ = 0;
    }
    bool active() const { return owner_ && *owner_ && id_ != 0; }

private:
    friend class Events;
    Subscription(std::shared_ptr<Events*> owner, std::size_t type, std::uint64_t id)
        : owner_(std::move(owner)), type_(type), id_(id) {}

    std::shared_ptr<Events*> owner_;  // null once the bus is gone
    std::size_t type_ = 0;
    std::uint64_t id_ = 0;
};

class Events {
public:
    Events() : self_(std::make_shared<Events*>(this)) {}
    ~Events() { *self_ = nullptr; }
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    template <class E, class F>
    Subscription On(F&& handler) {
        const std::size_t type = TypeNumber<E>();
        if (channels_.size() <= type) channels_.resize(type + 1);
        if (!channels_[type]) channels_[type] = std::make_unique<Channel<E>>();
        auto& channel = static_cast<Channel<E>&>(*channels_[type]);
        const std::uint64_t id = ++lastId_;
        // Boxed, so a handler stays where it is while one it calls subscribes and the list grows.
        channel.handlers.push_back(
            std::make_unique<Handler<E>>(id, std::function<void(const E&)>(std::forward<F>(handler))));
        ++channel.live;
        return Subscription(self_, type, id);
    }

    template <class E>
    void Emit(const E& event) {
        const std::size_t type = TypeNumber<E>();
        if (type >= channels_.size() || !channels_[type]) return;
        auto& channel = static_cast<Channel<E>&>(*channels_[type]);
        if (channel.live == 0) return;
        ++channel.delivering;
        // Those subscribed during the delivery sit past `n`; those dropped during it have id 0.
        const std::size_t n = channel.handlers.size();
        for (std::size_t i = 0; i < n; ++i) {
            Handler<E>& h = *channel.handlers[i];
            if (h.id != 0) h.fn(event);
        }
        if (--channel.delivering == 0) channel.Compact();
    }

    template <class E>
    bool HasSubscribers() const {
        const std::size_t type = TypeNumber<E>();
        return type < channels_.size() && channels_[type] && channels_[type]->live > 0;
    }

private:
    friend class Subscription;

    struct ChannelBase {
        virtual ~ChannelBase() = default;
        virtual bool Remove(std::uint64_t id) = 0;
        virtual void Compact() = 0;
        std::size_t live = 0;
        int delivering = 0;
        bool tombstones = false;
    };
    template <class E>
    struct Handler {
        Handler(std::uint64_t i, std::function<void(const E&)> f) : id(i), fn(std::move(f)) {}
        std::uint64_t id;
        std::function<void(const E&)> fn;
    };
    template <class E>
    struct Channel final : ChannelBase {
        std::vector<std::unique_ptr<Handler<E>>> handlers;
        bool Remove(std::uint64_t id) override {
            for (std::size_t i = 0; i < handlers.size(); ++i) {
                if (handlers[i]->id != id) continue;
                --live;
                if (delivering > 0) {
                    // It may be the handler running now: mark it and free it after the delivery.
                    handlers[i]->id = 0;
                    tombstones = true;
                } else {
                    handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return true;
            }
            return false;
        }
        void Compact() override {
            if (!tombstones) return;
            tombstones = false;
            std::erase_if(handlers, [](const std::unique_ptr<Handler<E>>& h) { return h->id == 0; });
        }
    };

    // Each event type gets a small number the first time it is used; only the numbering is shared
    // between worlds, never a subscriber.
    static std::size_t NextTypeNumber() {
        static std::atomic<std::size_t> next{0};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    template <class E>
    static std::size_t TypeNumber() {
        static const std::size_t number = NextTypeNumber();
        return number;
    }

    void Remove(std::size_t type, std::uint64_t id) {
        if (type < channels_.size() && channels_[type]) channels_[type]->Remove(id);
    }

    std::vector<std::unique_ptr<ChannelBase>> channels_;  // by type number
    std::uint64_t lastId_ = 0;
    std::shared_ptr<Events*> self_;
};

inline Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Drop();
        owner_ = std::move(other.owner_);
        type_ = other.type_;
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

inline void Subscription::Drop() {
    if (owner_ && *owner_ && id_ != 0) (*owner_)->Remove(type_, id_);
    owner_.reset();
    id_ = 0;
}

}  // namespace engine
