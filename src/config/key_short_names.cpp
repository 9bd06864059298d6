#include "config/key_short_names.h"

#include "config/key_names.h"

#include <cstring>

namespace padly {

namespace {

struct ShortName {
    int code;
    const char* text;
};

// The names that are too long for a button or read better as a sign; every other name is shown as it is,
// letters in upper case. The keypad keeps a NUM prefix so that it never reads like the main keys.
const ShortName shortNames[] = {
    {1, "LMB"},    {2, "RMB"},     {3, "BREAK"},   {4, "MMB"},     {5, "X1"},      {6, "X2"},    {8, "BS"},
    {20, "CAPS"},  {27, "ESC"},    {28, "CONV"},   {29, "NCONV"},  {30, "ACCPT"},  {31, "MODE"}, {33, "PGUP"},
    {34, "PGDN"},  {37, "\u2190"}, {38, "\u2191"}, {39, "\u2192"}, {40, "\u2193"}, {41, "SEL"},  {43, "EXEC"},
    {44, "PRTSC"}, {45, "INS"},    {46, "DEL"},    {106, "NUM*"},  {107, "NUM+"},  {108, "SEP"}, {109, "NUM-"},
    {110, "NUM."}, {111, "NUM/"},  {186, ":"},
};

} // namespace

std::string keyShortName(int code)
{
    for (const ShortName& s : shortNames)
        if (s.code == code)
            return s.text;
    const char* name = keyName(code);
    if (std::strcmp(name, " ") == 0)
        return std::string();
    // The digit keys are named N0 to N9 in the options file.
    if (code >= '0' && code <= '9')
        return std::string(1, static_cast<char>(code));
    std::string text = name;
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace padly
