// What the settings menu owns: the web-page latch, the edit guide, the texts and the menu font.
#pragma once

#include "config/layout_file.h"
#include "config/options_table.h"
#include "menu/layout_editor.h"
#include "platform/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace padly {

// The key editor: nine button rows of three keys.
constexpr int MenuKeyTextCount = 27;

// The menu's texts: the values the options table puts in the menu, in the order of their places, then the keys
// of the key editor.
inline int menuTextCount()
{
    return static_cast<int>(menuEntries().size()) + MenuKeyTextCount;
}

// A layout file's control moved or resized by touch in this session of the menu: its [[control]] table, its box
// on the screen in pixels as the player left it, and its anchor and values as the file gave them before.
struct ControlBoxEdit {
    int table = 0;
    Rect box;
    LayoutAnchor anchor = LayoutAnchor::BottomLeft;
    LayoutBoxValues read;
};

struct MenuState {
    bool webPageArmed = true;
    // What WEB opens: the player's guide in padly.exe's folder, the file's name alone until the start found it.
    std::string guidePath = PlayerGuideFile;
    EditGuide editGuide = GuideNone;
    std::vector<std::string> menuCellTexts = std::vector<std::string>(static_cast<std::size_t>(menuTextCount()));
    std::vector<Rect> menuCellRects = std::vector<Rect>(static_cast<std::size_t>(menuTextCount()));
    bool menuTextsReady = false;
    // The texts as the menu surface shows them (empty until the session's first drawing), and the guide the pads
    // show: what changed since is drawn again, nothing else.
    std::vector<std::string> menuDrawnTexts;
    EditGuide guideDrawn = GuideNone;
    bool menuWasOpen = false;
    // The menu's font is made for each session at this height, the one the menu's scale gave at start-up
    // (a new display scale gives it anew).
    int menuFontHeight = 0;
    FontHandle menuFont = 0;
    // The controls the player arranged since the menu opened: written into the layout file at its close.
    std::vector<ControlBoxEdit> controlEdits;
    // The layout file's controls made and changed by touch while the menu is open.
    LayoutEditor layoutEditor;
    // Its window while one is open, and the editor's version it shows.
    WindowHandle layoutEditorWindow = 0;
    std::uint32_t layoutEditorDrawn = 0;
    // The tables of the controls whose arranged boxes the close wrote before the editor's changes.
    std::vector<int> layoutEditorArranged;
};

} // namespace padly
