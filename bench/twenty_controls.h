// A layout file of 20 controls, commented as players write them: ten quick-bar keys on every layer and ten more
// on layer 2, under all nine anchors. Shared by the benchmarks of the reader and of the control frame.
#pragma once

#include <string>

namespace padly::bench {

inline std::string twentyControls()
{
    static const char* const anchors[] = {"bottom-left", "bottom-right", "top-left", "top-right", "bottom",
                                          "top",         "left",         "right",    "center"};
    std::string text = "# A quick bar of ten keys, and ten more on the second layer.\n\n";
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        text += "# key " + n + "\n[[control]]\nkind = \"button\"\nanchor = \"" + anchors[i % 9] +
                "\"\nx = " + std::to_string(100 + 90 * (i % 10)) + "\ny = " + std::to_string(20 + 90 * (i / 10)) +
                "   # from the edge\nwidth = 80\nheight = 72\nkeys = \"CTRL F" + std::to_string(1 + i % 12) +
                "\"\nlabel = \"Bar " + n + "\"\nshape = \"" + (i % 2 ? "round" : "square") +
                "\"\ntoggle = false\nturbo = " + (i % 5 == 0 ? "true" : "false") +
                "\nlayer = " + std::to_string(i < 10 ? 0 : 2) + "\nopacity = 180\n\n";
    }
    return text;
}

} // namespace padly::bench
