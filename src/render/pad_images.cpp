/*
 * Keeps one fixed table of the pad images' files, pads and places, and hands out references to its
 * entries by slot number.
 */
#include "render/pad_images.h"


namespace padly {

namespace {

// An entry's position is its slot number, so the order of the rows matters. Boxes are in design
// units: at a padSize of 300 a unit is 1.5 pixels, a 40-unit button is 60 pixels wide, and an x of
// -2 starts 3 pixels left of the origin.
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

// A slot out of range gets slot 0's entry, so the reference is always valid but does not tell the
// caller of the bad number.
const PadImageSpec& padImageSpec(int slot)
{
    return imageTable[validSlot(slot) ? slot : 0];
}

} // namespace padly
