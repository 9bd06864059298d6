// Encoders for the generated files: PNG (RGBA, zlib-compressed), 24-bit BMP and a multi-size ICO.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// rgba: width * height * 4 bytes, straight alpha, top row first.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// rgb: width * height * 3 bytes, top row first; written bottom-up as BITMAPINFOHEADER BI_RGB.
std::string encodeBmp24(int width, int height, const std::vector<std::uint8_t>& rgb);

struct IconImage {
    int size = 0;                   // width = height
    std::vector<std::uint8_t> rgba; // size * size * 4, straight alpha, top row first
};
// An .ico with one 32-bit DIB entry (XOR image plus AND mask) per image, in the given order.
std::string encodeIco(const std::vector<IconImage>& images);

bool writeFile(const std::string& path, const std::string& bytes);

} // namespace artgen
