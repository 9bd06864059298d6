// What rendering owns: the pad images, the off-screen surfaces and the skins.
#pragma once

#include "layout/layout.h"
#include "platform/numbered.h"
#include "platform/types.h"
#include "render/file_controls.h"
#include "render/key_labels.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace padly {

struct PadImage {
    ImageHandle image = 0;
    bool loaded = false;
};

constexpr int MaxSkins = 100;

// The press marks of a pad, 1 to 10: the controls raise a mark where a pressed image is to show once.
using PressMarks = Numbered<bool, 1, 10>;

// What decides the picture of the two pads once their backgrounds are built: the state indicators and the
// pressed images that show.
struct PadPicture {
    bool mouseMode = false;
    bool menuOpen = false;
    bool padsHidden = false;
    bool pressedImagesShown = false;
    PressMarks leftMarks{};
    PressMarks rightMarks{};
    friend bool operator==(const PadPicture& a, const PadPicture& b)
    {
        return a.mouseMode == b.mouseMode && a.menuOpen == b.menuOpen && a.padsHidden == b.padsHidden &&
               a.pressedImagesShown == b.pressedImagesShown && a.leftMarks == b.leftMarks &&
               a.rightMarks == b.rightMarks;
    }
};

struct RenderState {
    std::array<PadImage, PadImageCount> images{};

    // Each pad's picture is drawn here and presented before the other's is drawn.
    SurfaceHandle composeSurface = 0;
    SurfaceHandle menuSurface = 0;
    // The menu's picture (or plain panel) at the menu's size without its texts, while the menu is open: what a
    // changed text is drawn over again.
    SurfaceHandle menuBackground = 0;
    SurfaceHandle leftBackgroundSurface = 0;
    SurfaceHandle rightBackgroundSurface = 0;
    SurfaceHandle menuPicture = 0; // 0 when sys/img/Menu.bmp could not be read
    std::int32_t menuPictureWidth = 0;
    std::int32_t menuPictureHeight = 0;

    // Skins.
    std::vector<std::string> skinList;
    std::int32_t skinCount = 0;
    // The whole skin while its two parts are cut from it (0 afterwards).
    SurfaceHandle skinSurface = 0;
    SurfaceHandle leftSkinPart = 0;
    SurfaceHandle rightSkinPart = 0;
    std::int32_t skinWidth = 0;
    std::int32_t skinHeight = 0;
    std::int32_t leftSkinWidth = 0;
    std::int32_t rightSkinWidth = 0;

    // What the key labels in the backgrounds show.
    KeyLabelsDrawn keyLabels;

    // The picture last presented into the pad windows; invalid after a background rebuild or new surfaces, and
    // when the system dropped the windows' content (WM_PAINT, a display change). The system keeps a layered
    // window's content: a composition whose picture is the one presented is not copied into the windows again.
    PadPicture presentedPicture;
    bool presentedPictureValid = false;
    // The pads whose part of the picture the next presentation draws and copies into their windows; the other
    // pad's window keeps what it shows.
    bool leftPending = false;
    bool rightPending = false;
    // The menu drew since its surface was last copied into its window, or the system dropped the window's
    // content: the next composition presents it, whole, or only the area its changed texts cover
    // (menuPendingArea, empty when none). An open menu that nothing changed is not presented again.
    bool menuPresentPending = false;
    Rect menuPendingArea;

    // What the layout file's controls' windows show.
    FileControlsDrawn fileControls;
};

} // namespace padly
