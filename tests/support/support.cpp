/*
 * Gives tests a scratch folder and the text of the shipped options. TempDir takes paths relative
 * to its own folder, while the free functions find and read the shipped files and count or replace
 * lines of a text held in memory.
 */
#include "support/support.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace padly::test {

TempDir::TempDir()
{
    // The counter keeps apart the folders of one process, the process id those of processes
    // running side by side.
    static std::atomic<int> counter{0};
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate =
            std::filesystem::temp_directory_path() / ("padly-test-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
        // False means the name is already taken: that folder is left alone and another name is
        // tried.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir()
{
    // With the error code a failed removal throws nothing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const
{
    auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(const std::string& relative) const
{
    // A file that cannot be opened reads as an empty string, the same as an empty file; exists()
    // tells them apart.
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::exists(const std::string& relative) const
{
    return std::filesystem::exists(path_ / relative);
}

std::filesystem::path sourceDir()
{
    return PADLY_SOURCE_DIR;
}
std::filesystem::path shippedSysDir()
{
    return sourceDir() / "sys";
}

std::string shippedOptions()
{
    std::ifstream in(shippedSysDir() / "options.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long linesContaining(const std::string& text, const std::string& part)
{
    std::istringstream in(text);
    long n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

std::string withLine(const std::string& text, int n, const std::string& value)
{
    std::istringstream in(text);
    std::string out;
    int i = 0;
    // getline takes off the LF and this line the CR before CR LF is put back: "a\r\nb" with n 1
    // and value x gives "a\r\nx\r\n". An n past the last line replaces nothing.
    for (std::string line; std::getline(in, line); ++i)
        out += (i == n ? value : line.substr(0, line.size() - (!line.empty() && line.back() == '\r' ? 1 : 0))) + "\r\n";
    return out;
}

} // namespace padly::test
