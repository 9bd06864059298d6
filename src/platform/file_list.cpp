// The file lister: the system's path limit counts UTF-16 units, not bytes.
#include "platform/file_list.h"

#include "platform/platform.h"

namespace padly {

namespace {

// The length of UTF-8 text in UTF-16 code units, as the system counts a path: a character beyond U+FFFF
// takes two. A byte that cannot start a character counts as one (the system puts U+FFFD in its place).
std::size_t utf16Length(const std::string& text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::size_t k = 1;
        while (k < length && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
            ++k;
        if (k < length)
            length = 1; // a cut or broken sequence: its lead byte alone
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

} // namespace

int listFiles(Shell& shell, const std::string& folder, std::vector<std::string>& table, int maximum,
              const std::string& extension)
{
    table.clear();
    if (maximum <= 0)
        return 0;
    const std::vector<std::string> names = shell.findFiles(folder + "/*." + extension);
    for (const std::string& name : names) {
        if (static_cast<int>(table.size()) >= maximum)
            break;
        std::string path = folder + "/" + name;
        // A path that does not fit a table entry would reach the platform cut short, naming another file.
        if (utf16Length(path) > MaxPathChars)
            continue;
        table.push_back(std::move(path));
    }
    return static_cast<int>(table.size());
}

} // namespace padly
