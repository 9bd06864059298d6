// The model's folder watches behave as the system's: a write in the watched folder (and only there) ends the
// next wait with the watch's message, once, and the watch is then armed again; a missing folder or a file
// system without notifications refuses the watch; every write moves the file's stamp on.
#include "platform/sim/sim_platform.h"
#include "platform/win_constants.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace padly {
namespace {

std::size_t changes(const SimPlatform& sim)
{
    std::size_t n = 0;
    for (const Message& m : sim.queue)
        n += m.message == win::FolderChangedMessage ? 1 : 0;
    return n;
}

TEST(SimFolderWatch, AWriteInTheFolderEndsTheNextWaitWithOneMessage)
{
    test::TempDir dir;
    dir.write("sys/options.txt", "1\r\n");
    dir.write("sys/profiles/game.exe.txt", "1\r\n");
    SimPlatform sim;
    sim.root = dir.path();
    const WatchHandle watch = sim.watchFolder("sys", 7, win::FolderChangedMessage);
    ASSERT_NE(watch, 0u);
    EXPECT_EQ(sim.watchFolder("sys/missing", 7, win::FolderChangedMessage), 0u);

    sim.waitForMessage(500);
    EXPECT_EQ(sim.now, 500u) << "nothing changed: the wait runs out";
    EXPECT_EQ(changes(sim), 0u);

    // Writes of every kind, in the watched folder: one message at the next wait, without waiting.
    sim.replaceFile("sys/options.txt", "2\r\n");
    sim.appendFile("sys/padly.log", "line\r\n");
    sim.writeFileInPlace("sys/options.txt", "3\r\n");
    EXPECT_EQ(changes(sim), 0u) << "the change is reported by the wait";
    sim.waitForMessage(500);
    EXPECT_EQ(sim.now, 500u);
    ASSERT_EQ(changes(sim), 1u);
    EXPECT_EQ(sim.queue.back().window, 7u);
    EXPECT_EQ(sim.queue.back().wParam, watch);
    sim.queue.clear();

    // A file in a folder below is not in the watched folder.
    sim.writeFileInPlace("sys/profiles/game.exe.txt", "2\r\n");
    sim.waitForMessage(100);
    EXPECT_EQ(changes(sim), 0u);
    // A folder made in it is.
    sim.createFolder("sys/skin");
    sim.waitForMessage(100);
    EXPECT_EQ(changes(sim), 1u);
    sim.queue.clear();

    sim.unwatchFolder(watch);
    sim.writeFileInPlace("sys/options.txt", "4\r\n");
    sim.waitForMessage(100);
    EXPECT_EQ(changes(sim), 0u) << "undone";
}

TEST(SimFolderWatch, WithoutNotificationsEveryWatchIsRefusedAndStampsStillMove)
{
    test::TempDir dir;
    dir.write("sys/options.txt", "12\r\n");
    SimPlatform sim;
    sim.root = dir.path();
    sim.refuseFolderWatch = true;
    EXPECT_EQ(sim.watchFolder("sys", 7, win::FolderChangedMessage), 0u);

    FileStamp first;
    ASSERT_TRUE(sim.fileStamp("sys/options.txt", first));
    EXPECT_EQ(first.size, 4);
    // The same size written again is still another state of the file.
    sim.writeFileInPlace("sys/options.txt", "34\r\n");
    FileStamp second;
    ASSERT_TRUE(sim.fileStamp("sys/options.txt", second));
    EXPECT_EQ(second.size, 4);
    EXPECT_NE(first, second);
    FileStamp none;
    EXPECT_FALSE(sim.fileStamp("sys", none));
    EXPECT_FALSE(sim.fileStamp("sys/missing.txt", none));
}

} // namespace
} // namespace padly
