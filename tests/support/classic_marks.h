// The press marks of the classic layout, by the control that raises them, as the tests pin them: the left pad's
// strip key button and the direction pad's eight ways (a diagonal marks its corner, not the two ways it holds;
// mark 2 is never raised), the right pad's two strip key buttons and the grid's six by grid row and column
// (marks 9 and 10 are never raised).
#pragma once

namespace padly::test {

enum LeftPadMark : int {
    LbtMark = 1,
    UpMark = 3,
    DownMark = 4,
    LeftMark = 5,
    RightMark = 6,
    UpLeftMark = 7,
    UpRightMark = 8,
    DownLeftMark = 9,
    DownRightMark = 10,
};

enum RightPadMark : int {
    SbtMark = 1,
    RbtMark = 2,
    GridMark_1_1 = 3,
    GridMark_1_2 = 4,
    GridMark_1_3 = 5,
    GridMark_2_1 = 6,
    GridMark_2_2 = 7,
    GridMark_2_3 = 8,
};

} // namespace padly::test
