// Each layer's answer to "does anything wait for a control frame?", for the touch table and the key bindings: every
// field that a frame would act on makes the answer no, and a fresh state is quiet.
#include "input/key_chords.h"
#include "input/touch_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace padly {
namespace {

// Checks the two predicates that tell whether a control frame has work to do, one for touches and
// one for key rows. Each case starts from a fresh state and changes one thing, so a wrong answer
// points at a single field. Both directions matter: a missed field would leave input unhandled,
// and a needless one would keep an idle program busy.
TEST(TouchQuiet, EveryPointOrButtonAFrameWouldActOnIsNotQuiet)
{
    EXPECT_TRUE(touchQuiet(TouchState{}));
    struct Case {
        const char* what;
        // A function rather than a value, so that one table can reach array elements, plain flags
        // and a whole slot alike.
        std::function<void(TouchState&)> set;
        bool quiet;
    };
    const Case cases[] = {
        {"a touch down in slot 0", [](TouchState& t) { t.touchSlots[0].down = true; }, false},
        {"a touch down in slot 4", [](TouchState& t) { t.touchSlots[4].down = true; }, false},
        {"the mouse point down", [](TouchState& t) { t.touchSlots[MouseSlot].down = true; }, false},
        {"a point down in a slot never evaluated", [](TouchState& t) { t.touchSlots[6].down = true; }, true},
        {"the mouse on a pad", [](TouchState& t) { t.mouseOnPad = true; }, false},
        {"the hook's button down", [](TouchState& t) { t.hookButtonDown = true; }, false},
        {"the hook's press latch", [](TouchState& t) { t.hookDownLatch = true; }, false},
        {"the hook's release latch", [](TouchState& t) { t.hookUpLatch = true; }, false},
        {"a point lifted where it was",
         [](TouchState& t) {
             t.touchSlots[0] = {7, 100, 100, false};
         },
         true},
        {"the tray dialog open", [](TouchState& t) { t.trayDialogOpen = true; }, true},
    };
    for (const Case& c : cases) {
        TouchState t;
        c.set(t);
        EXPECT_EQ(touchQuiet(t), c.quiet) << c.what;
    }
}

TEST(KeysQuiet, ABindingHeldByAFingerOrByItselfIsNotQuiet)
{
    EXPECT_TRUE(keysQuiet(KeyInjectionState{}));
    // The classic rows, and a binding beyond them that made room for itself.
    std::vector<int> bindings;
    for (int row = FirstRow; row <= LastRow; ++row)
        bindings.push_back(row);
    bindings.push_back(40);
    for (int binding : bindings) {
        KeyInjectionState held;
        bindingKeys(held, binding)->held = true;
        EXPECT_FALSE(keysQuiet(held)) << "binding " << binding << " held";
        KeyInjectionState latched;
        bindingKeys(latched, binding)->latched = true;
        EXPECT_FALSE(keysQuiet(latched)) << "binding " << binding << " latched";
        KeyInjectionState turbo;
        bindingKeys(turbo, binding)->turboPhase = 2;
        EXPECT_FALSE(keysQuiet(turbo)) << "binding " << binding << " in a turbo cycle";
    }
    KeyInjectionState counted;
    counted.repeatCounters[65] = 3;
    EXPECT_TRUE(keysQuiet(counted)) << "a repeat counter alone sends nothing";
}

} // namespace
} // namespace padly
