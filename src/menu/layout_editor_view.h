// Drawing the layout editor's window (the palette, a control's editor or the key picker) in the menu's style:
// light cells with a dark edge and their texts, the cell of a value that is on lighter still.
#pragma once

#include "menu/layout_editor.h"
#include "platform/types.h"

namespace padly {

class Drawing;

// Draws the open window's cells into `window`, at the size of editor.window.
void drawLayoutEditor(Drawing& drawing, WindowHandle window, LayoutEditor& editor, LayoutFile& file,
                      const EditorMetrics& m);

} // namespace padly
