/*
 * Keeps a fixed table of picture files and their boxes on the pads, and loads and draws those
 * pictures by slot number. renderSetup passes each slot's path to loadPadImage, which stores the
 * handle in the shared render state. drawPadImage later reads that handle and scales the box to
 * the current pad size, so a slot draws nothing until it has been loaded.
 */
#include "render/pad_images.h"

#include "platform/platform.h"
#include "render/composition.h"
#include "render/render_view.h"

namespace padly {

namespace {

// A row's position is its slot number, so moving a row gives that slot another picture, pad side
// and box. Boxes are x, y, width, height in design units.
const PadImageSpec imageTable[PadImageCount] = {
    {"sys/img/WL.png", PadSide::Left, -2, -2, 204, 254},
    {"sys/img/WR.png", PadSide::Right, -2, -2, 244, 254},
    {"sys/img/PushDbt.png", PadSide::Left, 154, 4, 40, 40},
    {"sys/img/PushLbt.png", PadSide::Left, 29, 4, 40, 40},
    {"sys/img/PushMN.png", PadSide::Left, 104, 4, 40, 40},
    {"sys/img/PushA_1_1.png", PadSide::Left, 0, 52, 40, 40},
    {"sys/img/PushA_1_2.png", PadSide::Left, 79, 52, 40, 40},
    {"sys/img/PushA_1_3.png", PadSide::Left, 158, 52, 40, 40},
    {"sys/img/PushA_2_1.png", PadSide::Left, 0, 130, 40, 40},
    {"sys/img/PushA_2_3.png", PadSide::Left, 158, 130, 40, 40},
    {"sys/img/PushA_3_1.png", PadSide::Left, 0, 209, 40, 40},
    {"sys/img/PushA_3_2.png", PadSide::Left, 79, 209, 40, 40},
    {"sys/img/PushA_3_3.png", PadSide::Left, 158, 209, 40, 40},
    {"sys/img/PushHbt.png", PadSide::Right, -4, 3, 40, 40},
    {"sys/img/PushSbt.png", PadSide::Right, 36, 3, 40, 40},
    {"sys/img/PushRbt.png", PadSide::Right, 140, 3, 40, 40},
    {"sys/img/PushB_1_1.png", PadSide::Right, 21, 78, 40, 40},
    {"sys/img/PushB_1_2.png", PadSide::Right, 101, 78, 40, 40},
    {"sys/img/PushB_1_3.png", PadSide::Right, 181, 78, 40, 40},
    {"sys/img/PushB_2_1.png", PadSide::Right, 21, 178, 40, 40},
    {"sys/img/PushB_2_2.png", PadSide::Right, 101, 178, 40, 40},
    {"sys/img/PushB_2_3.png", PadSide::Right, 181, 178, 40, 40},
};

bool validSlot(int slot)
{
    return slot >= 0 && slot < PadImageCount;
}

} // namespace

const PadImageSpec& padImageSpec(int slot)
{
    // A slot out of range gets row 0, so the reference is valid for any argument.
    return imageTable[validSlot(slot) ? slot : 0];
}

void loadPadImage(const RenderView& v, const std::string& path, int slot)
{
    if (!validSlot(slot))
        return;
    PadImage& image = v.render.images[slot];
    // Loading a slot again lets its former image go first, since the next assignment overwrites
    // the only handle kept here.
    if (image.loaded && image.image)
        v.drawing.disposeImage(image.image);
    image.image = v.drawing.loadImage(path);
    // Loaded means "tried": a file that could not be decoded leaves a slot that is never drawn.
    image.loaded = true;
}

void drawPadImage(const RenderView& v, int slot, int x, int y, int w, int h, SurfaceHandle target)
{
    if (!validSlot(slot))
        return;
    const PadImage& image = v.render.images[slot];
    if (!image.loaded || !image.image)
        return;
    // Dividing by 200.0 keeps the fraction: pad size 250 gives 1.25, and x = 79 lands on pixel 98
    // (98.75 truncated).
    const double scale = v.settings.padSize / 200.0;
    // Conversions truncate toward zero, so -2 units at scale 1.5 are -3 pixels.
    v.drawing.drawImage(target, image.image, static_cast<int>(x * scale), static_cast<int>(y * scale),
                        static_cast<int>(w * scale), static_cast<int>(h * scale));
}

} // namespace padly
