// The 2 x 3 button grid of the right pad and the key buttons of both button strips. Neighbouring
// buttons overlap by a band, so one finger between them holds both (four where the bands cross).
#include "controls/control_steps.h"
#include "controls/control_view.h"

namespace padly {

Area keyButtonArea(const PadGeometry& d, int row)
{
    const std::int32_t p = d.padSize;
    const std::int32_t h = d.halfPad;
    const std::int32_t ov = d.overlapHalf;
    const std::int32_t sr = d.rightStripHeight;
    const GridWidths g = gridWidths(p);

    // Columns and rows grow by ov into each neighbour; the outer edges do not move.
    const Area columns[3] = {{0, g.w1 + ov, 0, 0}, {g.w1 - ov, g.w2 + ov, 0, 0}, {g.w2 - ov, g.w3, 0, 0}};
    const std::int32_t topRow[2] = {sr, sr + h + ov};
    const std::int32_t bottomRow[2] = {sr + h - ov, sr + p};

    if (row == RowLButton)
        return Area{0, p / 2, 0, p / 4};
    if (row >= FirstGridRow && row <= LastGridRow) {
        // Rows go down each column before the next column: 6 and 7 are column 1 top and bottom.
        const Area& col = columns[(row - FirstGridRow) / 2];
        const std::int32_t* band = (row - FirstGridRow) % 2 == 0 ? topRow : bottomRow;
        return Area{col.x0, col.x1, band[0], band[1]};
    }
    if (row == RowSButton)
        return Area{g.w1 - p / 4, g.w1 + ov, 0, p / 4};
    if (row == RowRButton)
        return Area{g.w1 - ov, g.w3, 0, p / 4};
    return Area{};
}

int rightPadMark(int row)
{
    // The grid rows go down each column before the next column.
    static constexpr RightPadMark gridMarks[] = {GridMark_1_1, GridMark_2_1, GridMark_1_2,
                                                 GridMark_2_2, GridMark_1_3, GridMark_2_3};
    if (row >= FirstGridRow && row <= LastGridRow)
        return gridMarks[row - FirstGridRow];
    if (row == RowSButton)
        return SbtMark;
    if (row == RowRButton)
        return RbtMark;
    return 0;
}

void keyButtonStep(const ControlView& v, const Control& control)
{
    const int n = countPoints(v, panelOrigin(v, control.panel), control.box);
    applyKeyRow(v, control.binding.rows[0], control.binding.repeat, n, panelMarks(v, control.panel),
                control.look.marks[0]);
}

} // namespace padly
