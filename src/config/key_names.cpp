/*
 * Turns the text of a key row into virtual-key codes, and a code back into its name, both from one
 * constant table. The first call of keyName or parseKeyName builds a lookup structure from that
 * table, which later calls share read-only. A row is searched as plain text, case-sensitively and
 * without regard to word boundaries, but an occurrence that is just a piece of a longer table
 * spelling at that place does not count. Each search gives one code, the lowest that qualifies, so
 * a caller that wants several passes back the codes found so far.
 */
#include "config/key_names.h"

#include "config/key_name_table.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace padly {

namespace {

// 128 named codes in ascending order. The symbol keys 186..222 carry the character printed on them in the
// Japanese 106/109-key layout. Five keypad operators also answer to a word when a row is read.
// clang-format off
constexpr KeyNameEntry keyNameTable[] = {
    {1, "LBUTTON", nullptr},   {2, "RBUTTON", nullptr},     {3, "CANCEL", nullptr},    {4, "MBUTTON", nullptr},
    {5, "XBUTTON1", nullptr},  {6, "XBUTTON2", nullptr},    {8, "BACK", nullptr},      {9, "TAB", nullptr},
    {12, "CLEAR", nullptr},    {13, "ENTER", nullptr},      {16, "SHIFT", nullptr},    {17, "CTRL", nullptr},
    {18, "ALT", nullptr},      {19, "PAUSE", nullptr},      {20, "CAPITAL", nullptr},  {21, "KANA", nullptr},
    {23, "JUNJA", nullptr},    {24, "FINAL", nullptr},      {25, "KANJI", nullptr},    {27, "ESCAPE", nullptr},
    {28, "CONVERT", nullptr},  {29, "NONCONVERT", nullptr}, {30, "ACCEPT", nullptr},   {31, "MODECHANGE", nullptr},
    {32, "SPACE", nullptr},    {33, "PRIOR", nullptr},      {34, "NEXT", nullptr},     {35, "END", nullptr},
    {36, "HOME", nullptr},     {37, "LEFT", nullptr},       {38, "UP", nullptr},       {39, "RIGHT", nullptr},
    {40, "DOWN", nullptr},     {41, "SELECT", nullptr},     {42, "PRINT", nullptr},    {43, "EXECUTE", nullptr},
    {44, "SNAPSHOT", nullptr}, {45, "INSERT", nullptr},     {46, "DELETE", nullptr},   {47, "HELP", nullptr},
    {48, "N0", nullptr},       {49, "N1", nullptr},         {50, "N2", nullptr},       {51, "N3", nullptr},
    {52, "N4", nullptr},       {53, "N5", nullptr},         {54, "N6", nullptr},       {55, "N7", nullptr},
    {56, "N8", nullptr},       {57, "N9", nullptr},         {65, "a", nullptr},        {66, "b", nullptr},
    {67, "c", nullptr},        {68, "d", nullptr},          {69, "e", nullptr},        {70, "f", nullptr},
    {71, "g", nullptr},        {72, "h", nullptr},          {73, "i", nullptr},        {74, "j", nullptr},
    {75, "k", nullptr},        {76, "l", nullptr},          {77, "m", nullptr},        {78, "n", nullptr},
    {79, "o", nullptr},        {80, "p", nullptr},          {81, "q", nullptr},        {82, "r", nullptr},
    {83, "s", nullptr},        {84, "t", nullptr},          {85, "u", nullptr},        {86, "v", nullptr},
    {87, "w", nullptr},        {88, "x", nullptr},          {89, "y", nullptr},        {90, "z", nullptr},
    {91, "LWIN", nullptr},     {92, "RWIN", nullptr},       {93, "APPS", nullptr},     {95, "SLEEP", nullptr},
    {96, "NUM0", nullptr},     {97, "NUM1", nullptr},       {98, "NUM2", nullptr},     {99, "NUM3", nullptr},
    {100, "NUM4", nullptr},    {101, "NUM5", nullptr},      {102, "NUM6", nullptr},    {103, "NUM7", nullptr},
    {104, "NUM8", nullptr},    {105, "NUM9", nullptr},      {106, "*", "MULTIPLY"},    {107, "+", "ADD"},
    {108, "SEPARATOR", nullptr}, {109, "-", "SUBTRACT"},    {110, ".", "DECIMAL"},     {111, "/", "DIVIDE"},
    {112, "F1", nullptr},      {113, "F2", nullptr},        {114, "F3", nullptr},      {115, "F4", nullptr},
    {116, "F5", nullptr},      {117, "F6", nullptr},        {118, "F7", nullptr},      {119, "F8", nullptr},
    {120, "F9", nullptr},      {121, "F10", nullptr},       {122, "F11", nullptr},     {123, "F12", nullptr},
    {124, "F13", nullptr},     {125, "F14", nullptr},       {126, "F15", nullptr},     {127, "F16", nullptr},
    {128, "F17", nullptr},     {129, "F18", nullptr},       {130, "F19", nullptr},     {131, "F20", nullptr},
    {132, "F21", nullptr},     {133, "F22", nullptr},       {134, "F23", nullptr},     {135, "F24", nullptr},
    {186, "COLON", nullptr},   {187, ";", nullptr},         {188, ",", nullptr},       {192, "@", nullptr},
    {219, "[", nullptr},       {220, "|", nullptr},         {221, "]", nullptr},       {222, "^", nullptr},
};
// clang-format on
static_assert(sizeof(keyNameTable) / sizeof(keyNameTable[0]) == KeyNameCount, "the table names 128 codes");

// One spelling a row may use, with the longer spellings of the table that contain it: an occurrence that
// lies wholly inside one of those belongs to the longer name ("F1" inside "F12", "N1" inside "XBUTTON1").
struct Spelling {
    std::string_view text;
    // Worked out once from the table: "N1" gets {"XBUTTON1", 6}, and "F1" gets F10 to F19, each at
    // offset 0. Empty when no longer spelling contains the text.
    std::vector<std::pair<std::string_view, std::size_t>> containers; // longer spelling, offset of text in it
};

struct Entry {
    int code;
    std::vector<Spelling> spellings;
};

struct ParseTable {
    // Kept in table order, which is ascending by code; parseKeyName returns the first match, so
    // this order decides which key of a row comes out first.
    std::vector<Entry> entries;
    // Indexed directly by code; the size matches the range check in keyName.
    std::array<const char*, 256> names{};

    ParseTable()
    {
        // Codes that the table skips, such as 0 and 7, keep this space. Without the fill they
        // would be null, and callers build strings from the result.
        names.fill(" ");
        std::vector<std::string_view> all;
        for (const auto& e : keyNameTable) {
            names[static_cast<std::size_t>(e.code)] = e.name;
            all.emplace_back(e.name);
            if (e.alternative)
                all.emplace_back(e.alternative);
        }
        // A second pass, because a container may stand later in the table than the text it
        // contains: F1 is code 112, F12 is 123.
        for (const auto& e : keyNameTable) {
            Entry entry{e.code, {}};
            for (const char* text : {e.name, e.alternative}) {
                if (!text)
                    continue;
                Spelling s{text, {}};
                for (std::string_view longer : all) {
                    // Only strictly longer spellings count, which also keeps a spelling from
                    // becoming its own container and so never being found.
                    if (longer.size() <= s.text.size())
                        continue;
                    // Restarting one character on records every offset, should a text occur more
                    // than once in the longer spelling.
                    for (std::size_t at = longer.find(s.text); at != std::string_view::npos;
                         at = longer.find(s.text, at + 1))
                        s.containers.emplace_back(longer, at);
                }
                entry.spellings.push_back(std::move(s));
            }
            entries.push_back(std::move(entry));
        }
    }
};

// Built on the first call and kept until the program ends; C++ guarantees that the initialisation
// of a local static runs once, even with several threads.
const ParseTable& parseTable()
{
    static const ParseTable table;
    return table;
}

// Lays each container over the line so that its copy of the text falls on `at`. For "F1 XBUTTON1",
// the "N1" at 9 with offset 6 puts XBUTTON1 at 3, where it matches.
bool insideLonger(std::string_view line, const Spelling& s, std::size_t at)
{
    for (const auto& [longer, offset] : s.containers) {
        // The container would have to begin before the line does; the unsigned subtraction below
        // would wrap.
        if (at < offset)
            continue;
        std::size_t start = at - offset;
        if (start + longer.size() <= line.size() && line.compare(start, longer.size(), longer) == 0)
            return true;
    }
    return false;
}

bool present(std::string_view line, const Spelling& s)
{
    // One occurrence on its own is enough: in "F12 F1" the "F1" at 0 belongs to F12, but the one
    // at 4 counts.
    for (std::size_t at = line.find(s.text); at != std::string_view::npos; at = line.find(s.text, at + 1)) {
        if (!insideLonger(line, s, at))
            return true;
    }
    return false;
}

} // namespace

// Points at the static table, which has no end marker; a caller must stop after KeyNameCount
// entries.
const KeyNameEntry* keyNameEntries()
{
    return keyNameTable;
}

const char* keyName(int code)
{
    if (code < 0 || code > 255)
        return " ";
    return parseTable().names[static_cast<std::size_t>(code)];
}

int parseKeyName(const std::string& line, int found1, int found2)
{
    // The row is text up to its first NUL, as the C runtime sees the line.
    std::string_view text(line.c_str(), std::strlen(line.c_str()));
    // Most names cannot occur at all: their first character is not in the line.
    std::array<bool, 256> inLine{};
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    for (char c : text)
        inLine[static_cast<unsigned char>(c)] = true;
    for (const Entry& entry : parseTable().entries) {
        // Skips the whole entry with both its spellings, so "* MULTIPLY" gives 106 only once. A 0
        // skips nothing, as no entry has that code.
        if (entry.code == found1 || entry.code == found2)
            continue;
        for (const Spelling& s : entry.spellings) {
            // For "SPACE ENTER" successive calls give 13, then 32, then 0: the table's order, not
            // the line's.
            if (inLine[static_cast<unsigned char>(s.text[0])] && present(text, s))
                return entry.code;
        }
    }
    return 0;
}

} // namespace padly
