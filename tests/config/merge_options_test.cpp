// Closing the menu over a file saved since it was read: the values the player changed in the menu go in, in
// their own text form, every other line keeps the text the file has now, a line both changed takes the later
// change, lines the saved file lacks come back in their places, and what lies beyond the lines Padly reads
// stays.
#include "options_fixture.h"

#include <string>

namespace padly::test {
namespace {

class MergeOptions : public OptionsTest {
protected:
    std::string line(int n) const
    {
        const std::string bytes = fileBytes();
        std::size_t at = 0;
        for (int i = 0; i < n && at != std::string::npos; ++i) {
            at = bytes.find("\r\n", at);
            at = at == std::string::npos ? at : at + 2;
        }
        if (at == std::string::npos)
            return "<none>";
        return bytes.substr(at, bytes.find("\r\n", at) - at);
    }
};

constexpr int PadSizeLine = 9;
constexpr int PadAlphaLine = 27;
constexpr int GridTopLeftLine = 39;
constexpr int SkinLine = 63;

TEST_F(MergeOptions, TheMenusChangesGoInAndEveryOtherLineKeepsTheSavedText)
{
    load(shippedWith({}));
    // The menu's edits in memory: the opacity and the grid's top-left key.
    edit(&Settings::padAlpha, 120);
    editKeys(6, KeySlots{0x51, 0, 0});
    // Saved meanwhile: the pad size with a note after it, the same key row, a comment, and lines past 200.
    std::string saved = shippedWith({{PadSizeLine, "240 small tablet"}, {GridTopLeftLine, "w"}, {0, "My settings"}});
    for (int i = 0; i < 210 - static_cast<int>(shippedLines().size()); ++i)
        saved += "extra " + std::to_string(i) + "\r\n";
    writeFile(saved);
    closeMenu();

    EXPECT_EQ(line(0), "My settings");
    EXPECT_EQ(line(PadSizeLine), "240 small tablet") << "not regenerated: the menu did not change it";
    EXPECT_EQ(line(PadAlphaLine), "120");
    EXPECT_EQ(line(GridTopLeftLine), "w") << "changed by both: the save, made after the menu's change, stays";
    EXPECT_EQ(settings.padSize, 240) << "read back";
    EXPECT_EQ(settings.padAlpha, 120);
    EXPECT_EQ(app.config.keyRows[6].key[1], 0x57);
    const std::string last = "extra " + std::to_string(209 - shippedLines().size()) + "\r\n";
    const std::string bytes = fileBytes();
    ASSERT_GE(bytes.size(), last.size());
    EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last) << "the lines beyond the ones read are kept";
}

TEST_F(MergeOptions, ASavedFileThatLacksLinesGetsThemBackInTheirPlaces)
{
    load(shippedWith({}));
    const int skin = settings.skinIndex;
    edit(&Settings::padAlpha, 120);
    // Saved with only its first 40 lines, the last without its line end.
    const std::vector<std::string> all = shippedLines();
    std::string saved;
    for (int i = 0; i < 40; ++i)
        saved += all[static_cast<std::size_t>(i)] + (i < 39 ? "\r\n" : "");
    writeFile(saved);
    closeMenu();

    for (int i = 0; i < 40; ++i) {
        if (i != PadAlphaLine) {
            EXPECT_EQ(line(i), all[static_cast<std::size_t>(i)]) << "line " << i;
        }
    }
    EXPECT_EQ(line(PadAlphaLine), "120");
    EXPECT_EQ(line(SkinLine), std::to_string(skin)) << "a missing value line is written with the value in use";
    EXPECT_FALSE(line(SkinLine - 1).empty()) << "with its label";
    EXPECT_EQ(settings.skinIndex, skin);
}

TEST_F(MergeOptions, AFileAsPadlyLastWroteItIsWrittenAsBefore)
{
    load(shippedWith({{PadSizeLine, "240 small tablet"}}));
    edit(&Settings::padAlpha, 120);
    closeMenu();
    EXPECT_EQ(line(PadSizeLine), "240") << "no save in between: regenerated as always";
    EXPECT_EQ(app.reload.merges, 0u);
}

} // namespace
} // namespace padly::test
