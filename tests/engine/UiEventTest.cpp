// A widget event's code listeners, added and removed by the listeners themselves while it fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"

using namespace engine;

// Fires one event twice with different values and compares the exact order of calls, so edits made
// during the first round must show only in the second.
TEST(UiEventTest, ListenersChangingTheListWhileItFiresTakeEffectFromTheNextEvent) {
    UiEvent<int> event;
    std::vector<std::string> heard;
    // Declared before the lambda that captures them by reference, since self gets its id only
    // after AddListener returns.
    int self = 0, later = 0;
    self = event.AddListener([&](int v) {
        heard.push_back("self " + std::to_string(v));
        event.RemoveListener(self);  // once only
        later = event.AddListener([&](int w) { heard.push_back("later " + std::to_string(w)); });
    });
    const int removed = event.AddListener([&](int v) { heard.push_back("removed " + std::to_string(v)); });
    event.AddListener([&](int v) {
        heard.push_back("last " + std::to_string(v));
        event.RemoveListener(removed);  // already ran this time
    });
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"self 1", "removed 1", "last 1"}));
    // Three listeners, less self and removed, plus later: 3 - 2 + 1 = 2.
    EXPECT_EQ(event.listenerCount(), 2);
    heard.clear();
    event.Invoke(2);
    // The listener added mid-firing runs after the older one.
    EXPECT_EQ(heard, (std::vector<std::string>{"last 2", "later 2"}));
    event.RemoveListener(later);
    EXPECT_EQ(event.listenerCount(), 1);
}
