// A layout with more key buttons than the classic thirteen rows: every binding beyond them is pressed by the
// frame, latches and runs its turbo, and every way of letting go of all keys lets go of it too.
#include "input/key_chords.h"
#include "input/key_events.h"
#include "pad_fixture.h"

namespace padly {
namespace {

using test::PadFixture;

constexpr int ExtraButtons = 20;
constexpr int FirstExtra = LastRow + 1;

// Extra button i sends F1 + i, and every fourth one Shift with it; its box covers the lower half of the left
// pad's direction square (where a finger holds it and the pad's down row), and its press mark is 4.
class ManyBindings : public PadFixture {
protected:
    static int extraKey(int i) { return 0x70 + i; }
    static bool withShift(int i) { return i % 4 == 0; }

    // The extra buttons appended to the program's layout as it stands, their records made for the input mode.
    void addExtraButtons(bool toggle, bool turboOnLast)
    {
        Layout& layout = app.layout;
        (void)layoutOf(app);
        const std::int32_t strip = layout.sizes.leftStripHeight;
        const std::int32_t p = layout.sizes.padSize;
        for (int i = 0; i < ExtraButtons; ++i) {
            const BindingId id = FirstExtra + i;
            ASSERT_EQ(static_cast<std::size_t>(id), layout.bindings.size());
            KeyBinding binding;
            binding.keys = {extraKey(i), withShift(i) ? 0x10 : 0, 0};
            binding.toggle = toggle;
            binding.turbo = turboOnLast && i == ExtraButtons - 1;
            layout.bindings.push_back(binding);
            Control c;
            c.panel = Panel::Left;
            c.box = Area{0, p, strip + (3 * p) / 4, strip + p};
            c.kind = KeyButton{};
            c.bindings = {id, NoBinding, NoBinding, NoBinding};
            c.look.marks[0] = 4;
            // Before the classic controls: the HideButton's step is the frame's last, and nothing after it lets
            // go of a binding the hide left down.
            layout.controls.insert(layout.controls.begin() + i, c);
            for (int slot = FirstSlot; slot <= LastSlot; ++slot)
                buildKeyEvents(keyOutput(app), id, slot, binding.keys[slot]);
        }
        ASSERT_EQ(&layoutOf(app), &app.layout);
        ASSERT_EQ(layoutOf(app).controls.size(),
                  classicLayout(app.settings(), app.windows.screenHeight).controls.size() + ExtraButtons)
            << "the program keeps the extra buttons while the sizes stand";
    }
    void holdExtraButtons() { touchPad(0, layoutOf(app).sizes.halfPad, (7 * layoutOf(app).sizes.padSize) / 8); }

    // The extra buttons whose key is down at the receiving program; Shift apart.
    std::vector<int> extraKeysDown() const
    {
        std::vector<int> down;
        for (int i = 0; i < ExtraButtons; ++i)
            if (sim.keyDown[extraKey(i)])
                down.push_back(i);
        return down;
    }
    std::vector<int> allExtra() const
    {
        std::vector<int> all;
        for (int i = 0; i < ExtraButtons; ++i)
            all.push_back(i);
        return all;
    }
    bool anyKeyDown() const
    {
        for (int vk = 0; vk < 256; ++vk)
            if (sim.keyDown[vk])
                return true;
        return false;
    }
};

TEST_F(ManyBindings, AFingerHoldsEveryBindingBeyondTheKeyRowsAndTheEndLetsGoOfEveryKey)
{
    addExtraButtons(false, false);
    arm();
    holdExtraButtons();
    frame(3);
    EXPECT_EQ(extraKeysDown(), allExtra());
    EXPECT_TRUE(sim.keyDown[0x10]);
    EXPECT_EQ(heldRows(), std::vector<int>{RowDown}) << "the direction pad under the same finger";
    EXPECT_EQ(keyDowns(RowDown), 3) << "the direction row sends its key-down every frame";
    // A paced binding sends its key-down once per repeat period (repeatFrames 3).
    const auto f1Downs = std::count_if(sim.sentKeys.begin(), sim.sentKeys.end(), [](const KeyRecord& r) {
        return r.wVk == 0x70 && (r.dwFlags & win::KeyEventKeyUp) == 0;
    });
    EXPECT_EQ(f1Downs, 1);

    // The finger is still down when the program ends.
    releaseAllBindingsBeforeExit(keyOutput(app));
    EXPECT_FALSE(anyKeyDown());
    EXPECT_FALSE(anyBindingHeld(app.keys));

    // A lift releases the extra buttons one by one as well.
    holdExtraButtons();
    frame();
    ASSERT_EQ(extraKeysDown(), allExtra());
    liftAll();
    frame();
    EXPECT_FALSE(anyKeyDown());
}

TEST_F(ManyBindings, LatchedBindingsBeyondTheKeyRowsHoldWithoutAFingerUntilTheHideButtonLetsGoOfThem)
{
    addExtraButtons(true, true);
    arm();
    holdExtraButtons();
    frame();
    liftAll();
    frame();
    // Nineteen latched chords hold their keys with no finger down; the last one runs its turbo.
    std::vector<int> latched = allExtra();
    latched.pop_back();
    for (int i : latched)
        EXPECT_TRUE(sim.keyDown[extraKey(i)]) << "extra button " << i;
    EXPECT_TRUE(app.keys.bindings[static_cast<std::size_t>(FirstExtra + ExtraButtons - 1)].latched);
    EXPECT_FALSE(keysQuiet(app.keys));

    sim.sentKeys.clear();
    arm();
    for (int i : latched)
        EXPECT_TRUE(sim.keyDown[extraKey(i)]) << "extra button " << i << " let go by itself";
    // Ten frames of a turbo two frames into its period (three down, three up), with no finger down: let go, pressed
    // again, let go.
    const int turboKey = extraKey(ExtraButtons - 1);
    const auto turboDowns = std::count_if(sim.sentKeys.begin(), sim.sentKeys.end(), [&](const KeyRecord& r) {
        return r.wVk == turboKey && (r.dwFlags & win::KeyEventKeyUp) == 0;
    });
    const auto turboUps = static_cast<long>(sim.sentKeys.size()) - turboDowns;
    EXPECT_EQ(turboDowns, 1);
    EXPECT_EQ(turboUps, 2) << "only the turbo binding sends anything while the others hold";
    touchRight(0, 10, 10);
    frame();
    ASSERT_EQ(app.controls.padState, PadState::Hidden);
    EXPECT_FALSE(anyKeyDown()) << "a key beyond the key rows stays down after a hide";
    EXPECT_TRUE(keysQuiet(app.keys)) << "no latch or turbo survives the hide";
    frame(3);
    EXPECT_FALSE(anyKeyDown());
}

} // namespace
} // namespace padly
