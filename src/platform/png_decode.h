// A PNG reader of its own on zlib's inflate: every colour type (grey, RGB, palette, grey with alpha,
// RGBA), every bit depth (1, 2, 4, 8, 16), PLTE and tRNS, Adam7 interlacing and the five filters. Any bytes
// may come in (players supply their own pictures): every length and index is checked, sides above
// MaxImageSide are refused before anything is allocated, and truncated or corrupt data gives false.
//
// What it checks: the signature; the chunks' CRCs (a critical chunk with a bad one refuses the file, an
// ancillary one is ignored); the zlib header and its Adler-32; that the image data is exactly as long as the
// header says. Unknown ancillary chunks are skipped; an unknown critical chunk refuses the file. Gamma and
// colour chunks are not applied (the pictures are drawn as their bytes say). 16-bit samples keep their high
// byte; a palette index past the palette's end is opaque black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace padly {

struct DecodedImage {
    int width = 0;
    int height = 0;
    // width x height pixels, rows top-down, 0xAARRGGBB with straight (not premultiplied) alpha: in memory on
    // a little-endian machine the bytes B, G, R, A.
    std::vector<std::uint32_t> argb;
};

// Decodes the bytes of a PNG file; false (out left empty) when they are not one this reader accepts.
bool decodePngImage(const std::uint8_t* bytes, std::size_t size, DecodedImage& out);
bool decodePngImage(const std::string& bytes, DecodedImage& out);

// The checks of decodePngImage that need no decoding: the signature, every chunk's place, length and CRC, the
// header, the palette and the end; the image data is not inflated. A file this refuses does not decode; one it
// takes may still fail in its compressed data (a broken encoder's), which only decoding finds.
bool pngChunksSound(const std::string& bytes);

namespace pngdecode {
// As decodePngImage with the chunks' CRCs left unchecked, so that a fuzzer's changes reach what comes after.
bool decodeIgnoringCrcs(const std::uint8_t* bytes, std::size_t size, DecodedImage& out);
} // namespace pngdecode

} // namespace padly
