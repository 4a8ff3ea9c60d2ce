// Text painted into an image: glyphs rendered by FreeType from the game's own font file, at build
// time and without a display. FreeType rasterizes in fixed-point arithmetic, so the same font and
// library give the same coverage bytes on every run.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

class Font {
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Opens a TrueType file; false (with `error` set) if it cannot be read.
    bool open(const std::string& path, std::string& error);

    // The advance of `text` at `size` pixels, in whole pixels.
    int width(const std::u32string& text, unsigned size);

    // Paints `text` with its baseline starting at (x, baseline); returns its advance. Each glyph's
    // coverage scales the colour's alpha.
    int draw(Canvas& canvas, int x, int baseline, const std::u32string& text, unsigned size,
             Rgba colour);

private:
    // Walks the glyphs of `text`, painting them when `canvas` is given; returns the advance.
    int run(Canvas* canvas, int x, int baseline, const std::u32string& text, unsigned size,
            Rgba colour);

    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
};

}  // namespace art
