// artgen OUTPUT_FOLDER: writes the program's artwork below the folder (res/skin.bmp, res/padly.ico,
// sys/img/*.png, sys/img/Menu.bmp). The output depends on nothing but this code.
#include "art.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    std::vector<artgen::Picture> pictures = artgen::makePadImages();
    pictures.push_back(artgen::makeSkin());
    pictures.push_back(artgen::makeIcon());
    pictures.push_back(artgen::makeMenuPicture());
    for (const artgen::Picture& p : pictures) {
        fs::path file = root / p.path;
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (!artgen::writeFile(file.string(), p.bytes)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s %zu\n", p.path.c_str(), p.bytes.size());
    }
    return 0;
}
