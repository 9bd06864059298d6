// Helpers shared by the tests: a fresh temporary working folder, file fixtures, the shipped sys/ folder.
#pragma once

#include <filesystem>
#include <string>

namespace padly::test {

// A new empty folder below the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to a file below the folder (creating its folders).
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// The repository's own folders.
std::filesystem::path sourceDir();
std::filesystem::path shippedSysDir();

// The shipped sys/options.txt, as its bytes.
std::string shippedOptions();
// The options text with line n (counted from 0) replaced by value; every line ends in CR LF.
std::string withLine(const std::string& text, int n, const std::string& value);
// How many lines of the text (a log, say) hold `part`.
long linesContaining(const std::string& text, const std::string& part);

} // namespace padly::test
