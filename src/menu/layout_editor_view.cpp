/*
 * Paints whichever layout editor window is open into an off-screen surface and presents it in one
 * go, so a half-drawn window is not shown. The size comes from editor.window, while the cells are
 * placed from the window's own top left corner. What is drawn follows editor.open: the palette and
 * the control's editor compute their boxes here, and the picker takes its boxes from
 * pickerCellRect. The drawing changes nothing in the editor or the layout file.
 */
#include "menu/layout_editor_view.h"

#include "config/key_short_names.h"
#include "platform/platform.h"

#include <algorithm>
#include <string>

namespace padly {

namespace {

constexpr const char* EditorFace = "Segoe UI";
constexpr Colour Back = rgb(40, 38, 36);
constexpr Colour Cell = rgb(236, 232, 224);
constexpr Colour On = rgb(255, 214, 120);
constexpr Colour Edge = rgb(70, 66, 60);
constexpr Colour Text = rgb(20, 20, 20);

// Indexed by the LayoutKind value, not by the palette's cell, so the texts must stay in the enum's
// order and a new kind needs one here.
const char* const KindTexts[] = {"Button", "Layer", "Pad", "Mouse", "D-pad", "Ring"};

void cell(Drawing& d, SurfaceHandle s, const Rect& r, const std::string& text, FontHandle font, bool on)
{
    // The box is drawn one pixel inside its cell, so neighbours keep a strip of Back between them:
    // with 40 pixel cells one edge is at 39 and the next at 41.
    d.drawRectangle(s, Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, Edge, 1, on ? On : Cell);
    d.drawText(s, text, Rect{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, font, Text, on ? On : Cell);
}

} // namespace

void drawLayoutEditor(Drawing& d, WindowHandle window, LayoutEditor& editor, LayoutFile& file, const EditorMetrics& m)
{
    const std::int32_t w = editor.window.right - editor.window.left;
    const std::int32_t h = editor.window.bottom - editor.window.top;
    // Both early returns come before the font is made and with no surface held, so they have
    // nothing to release.
    if (window == 0 || w <= 0 || h <= 0 || editor.open == EditorWindow::None)
        return;
    const SurfaceHandle s = d.createSurface(window, w, h);
    if (s == 0)
        return;
    // A quarter of the cell, but at least 9: a cell of 40 gives 10, a cell of 32 would give 8 and
    // gets 9.
    const FontHandle font = d.createLabelFont(std::max(9, m.cell / 4), EditorFace);
    d.fillRect(s, Rect{0, 0, w, h}, Back);
    const std::int32_t c = m.cell;
    if (editor.open == EditorWindow::Palette) {
        for (int i = 0; i < PaletteCellCount; ++i)
            cell(d, s, Rect{i * c, 0, (i + 1) * c, c}, KindTexts[static_cast<int>(PaletteKinds[i])], font, false);
    } else if (editor.open == EditorWindow::Editor) {
        // With no control selected only the background is presented.
        if (const LayoutControl* control = selectedControl(editor, file)) {
            const std::vector<EditorCell> cells = editorCells(control->kind.value);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // Cells fill row by row: with three columns, index 7 lands in column 1 of row 2.
                const auto col = static_cast<std::int32_t>(i % EditorColumns);
                const auto row = static_cast<std::int32_t>(i / EditorColumns);
                // A switch that is on, and the shape that is not round, show lighter.
                const bool on = (cells[i] == EditorCell::Toggle && control->toggle.value) ||
                                (cells[i] == EditorCell::Turbo && control->turbo.value) ||
                                (cells[i] == EditorCell::Tap && control->tap.value != MouseButtonName::None);
                cell(d, s, Rect{col * m.wide, row * c, (col + 1) * m.wide, (row + 1) * c},
                     editorCellText(cells[i], *control), font, on);
            }
        }
    } else {
        // Every place is drawn, chosen or not; the size check keeps the unfilled ones from reading
        // past the end of `chosen`.
        for (int i = 0; i < static_cast<int>(MaxControlKeys); ++i) {
            const std::string text = static_cast<std::size_t>(i) < editor.chosen.size()
                                         ? keyShortName(editor.chosen[static_cast<std::size_t>(i)])
                                         : "";
            cell(d, s, pickerCellRect({PickerCell::Chosen, i}, editor.group, m), text, font, !text.empty());
        }
        cell(d, s, pickerCellRect({PickerCell::RemoveLast, 0}, editor.group, m), "<- Remove", font, false);
        for (int g = 0; g < KeyGroupCount; ++g)
            cell(d, s, pickerCellRect({PickerCell::Group, g}, editor.group, m), keyGroupName(static_cast<KeyGroup>(g)),
                 font, g == static_cast<int>(editor.group));
        const std::vector<int>& codes = keyGroupCodes(editor.group);
        for (int k = 0; k < static_cast<int>(codes.size()); ++k)
            cell(d, s, pickerCellRect({PickerCell::Key, k}, editor.group, m),
                 keyShortName(codes[static_cast<std::size_t>(k)]), font, false);
        cell(d, s, pickerCellRect({PickerCell::Ok, 0}, editor.group, m), "OK", font, false);
        cell(d, s, pickerCellRect({PickerCell::Cancel, 0}, editor.group, m), "Cancel", font, false);
    }
    d.present(window, s, w, h);
    // Surface and font belong to this call, so a return added above must release them too.
    d.deleteSurface(s);
    d.deleteFont(font);
}

} // namespace padly
