/*
 * Measures text and paints it by blending FreeType's coverage bitmaps onto a canvas, one character
 * at a time. Both jobs share one glyph walk, which needs a face opened beforehand and changes that
 * face's current size and glyph slot.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace art {

Font::~Font() {
    // The face goes before its library, because FT_Done_FreeType also destroys the faces that
    // belong to it.
    if (face_ != nullptr) {
        FT_Done_Face(static_cast<FT_Face>(face_));
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(library_));
    }
}

bool Font::open(const std::string& path, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType could not start";
        return false;
    }
    // Stored before the face is tried, so the destructor frees the library even when the font
    // cannot be read.
    library_ = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error = "cannot read the font " + path;
        return false;
    }
    face_ = face;
    return true;
}

int Font::width(const std::u32string& text, unsigned size) {
    return run(nullptr, 0, 0, text, size, {0, 0, 0, 0});
}

int Font::draw(Canvas& canvas, int x, int baseline, const std::u32string& text, unsigned size,
               Rgba colour) {
    return run(&canvas, x, baseline, text, size, colour);
}

int Font::run(Canvas* canvas, int x, int baseline, const std::u32string& text, unsigned size,
              Rgba colour) {
    const FT_Face face = static_cast<FT_Face>(face_);
    // Without an open face, or if the size is refused, nothing is painted and the advance is 0.
    if (face == nullptr || FT_Set_Pixel_Sizes(face, 0, size) != 0) {
        return 0;
    }
    // The pen in 26.6 fixed point; light hinting keeps the stems crisp at small sizes without
    // distorting the letters' widths.
    FT_Pos pen = 0;
    for (const char32_t ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            // A character that fails to load adds no advance.
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        if (canvas != nullptr) {
            const FT_Bitmap& bitmap = glyph->bitmap;
            // Adding 32, half a pixel in 26.6, rounds to the nearest pixel: a pen of 100 (1.56
            // pixels) gives 132 >> 6 = 2.
            const int left = x + static_cast<int>((pen + 32) >> 6) + glyph->bitmap_left;
            const int top = baseline - glyph->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const unsigned char cover =
                        bitmap.buffer[static_cast<long>(row) * bitmap.pitch + col];
                    if (cover != 0) {
                        canvas->blend(left + static_cast<int>(col), top + static_cast<int>(row),
                                      colour, static_cast<float>(cover) / 255.0f);
                    }
                }
            }
        }
        pen += glyph->advance.x;
    }
    return static_cast<int>((pen + 32) >> 6);
}

}  // namespace art
