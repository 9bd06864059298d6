// padly_bmp_fixtures FOLDER: writes the bitmap test files, one of every kind the simulated platform reads
// (FILE.bmp), each beside the same pixels as an uncompressed 24-bit file (FILE-24.bmp): the seeds of the
// bitmap reader's fuzz target and the skins of the preview's check.
#include "bmp_writer.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (out)
        return true;
    std::fprintf(stderr, "padly_bmp_fixtures: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: padly_bmp_fixtures FOLDER\n");
        return 2;
    }
    for (const padly::test::BmpFixture& f : padly::test::bmpFixtures()) {
        std::vector<std::uint32_t> shows;
        const std::string bytes = padly::test::writeBmp(f.kind, &shows);
        const std::string base = std::string(argv[1]) + "/" + f.file;
        if (!write(base + ".bmp", bytes) ||
            !write(base + "-24.bmp",
                   padly::test::writeBmp24(shows, padly::test::bmpwriter::Width, padly::test::bmpwriter::Height)))
            return 1;
    }
    return 0;
}
