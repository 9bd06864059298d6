#include "support/loop_driver.h"

#include "app/app.h"
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace padly::test {

void runFrameIntervals(App& app, int n)
{
    const auto interval = static_cast<std::uint32_t>(app.settings().frameIntervalMs);
    for (int i = 0; i < n; ++i) {
        const std::uint64_t before = app.loop.frameCount;
        const std::uint32_t start = app.platform.timeGetTime();
        while (app.loop.frameCount == before && app.platform.timeGetTime() - start < interval) {
            if (!loopPass(app)) {
                ADD_FAILURE() << "the main loop ended after " << i << " of " << n << " frame intervals";
                return;
            }
        }
    }
}

} // namespace padly::test
