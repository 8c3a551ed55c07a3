// A world's typed events: delivered at once and in order to the subscribers of the type, safe to change
// while they are being delivered, and private to their world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Puerta {
    int n;
};
struct Hora {
    int n;
};

TEST(Events, EachTypeReachesItsOwnSubscribersInOrderUntilTheyDrop) {
    World world, otro;
    std::vector<std::string> oido;
    Subscription a =
        world.events().On<Puerta>([&](const Puerta& e) { oido.push_back("a" + std::to_string(e.n)); });
    Subscription b =
        world.events().On<Puerta>([&](const Puerta& e) { oido.push_back("b" + std::to_string(e.n)); });
    Subscription h =
        world.events().On<Hora>([&](const Hora& e) { oido.push_back("h" + std::to_string(e.n)); });
    EXPECT_TRUE(world.events().HasSubscribers<Puerta>());
    EXPECT_FALSE(otro.events().HasSubscribers<Puerta>());

    world.events().Emit(Puerta{1});
    world.events().Emit(Hora{2});
    otro.events().Emit(Puerta{3});  // another world's: nobody here hears it
    EXPECT_EQ(oido, (std::vector<std::string>{"a1", "b1", "h2"}));

    // A moved handle keeps the subscription; the emptied one drops nothing.
    Subscription movida = std::move(b);
    b.Drop();
    a.Drop();
    oido.clear();
    world.events().Emit(Puerta{4});
    EXPECT_EQ(oido, std::vector<std::string>{"b4"});
    movida = Subscription();
    world.events().Emit(Puerta{5});
    EXPECT_EQ(oido, std::vector<std::string>{"b4"});
    EXPECT_FALSE(world.events().HasSubscribers<Puerta>());
}

// One delivery where the first handler subscribes a newcomer, drops itself and a later handler, and the
// second emits again from inside: the newcomer hears only what comes after it, the dropped ones nothing
// more, and the nested event is delivered whole before the outer one goes on.
TEST(Events, HandlersMaySubscribeDropAndEmitWhileAnEventIsDelivered) {
    World world;
    Events& ev = world.events();
    std::vector<std::string> oido;
    Subscription primero, segundo, tercero, nuevo;
    primero = ev.On<Puerta>([&](const Puerta& e) {
        oido.push_back("1:" + std::to_string(e.n));
        nuevo = ev.On<Puerta>([&](const Puerta& e2) { oido.push_back("nuevo:" + std::to_string(e2.n)); });
        primero.Drop();
        tercero.Drop();
    });
    segundo = ev.On<Puerta>([&](const Puerta& e) {
        oido.push_back("2:" + std::to_string(e.n));
        if (e.n == 1) ev.Emit(Puerta{10});
    });
    tercero = ev.On<Puerta>([&](const Puerta& e) { oido.push_back("3:" + std::to_string(e.n)); });
    // Enough subscribers that the list grows (and moves) while the first handler runs.
    std::vector<Subscription> relleno;
    for (int i = 0; i < 40; ++i) relleno.push_back(ev.On<Puerta>([](const Puerta&) {}));

    ev.Emit(Puerta{1});
    EXPECT_EQ(oido, (std::vector<std::string>{"1:1", "2:1", "2:10", "nuevo:10"}));
    oido.clear();
    ev.Emit(Puerta{2});
    EXPECT_EQ(oido, (std::vector<std::string>{"2:2", "nuevo:2"}));
}

TEST(Events, ASubscriptionThatOutlivesItsWorldLetsGoQuietly) {
    Subscription s;
    {
        World world;
        s = world.events().On<Hora>([](const Hora&) {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.Drop();
}

}  // namespace
}  // namespace engine
