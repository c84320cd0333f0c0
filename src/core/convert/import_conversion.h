#pragma once
#include <array>
#include <cstdint>

#include "core/render/colour.h"
#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"

namespace qm {

// A black-and-white picture of 256 x 192, row by row from the top: 0 black, 1 white.
using BwPicture = std::array<std::uint8_t, ScreenPixels>;

// channel * weight / 128 rounded to the nearest integer, a half going to the even neighbour: the
// weighted channel value of the per-pixel methods (weight 128 keeps the value).
int ScaledChannel(int channel, int weight);

// Puts a conversion's result into a screen's planes: white becomes ink, black paper, and every
// cell takes the attribute. The colour plane is left for the unpack that follows a commit.
void ApplyBwToPlanes(const BwPicture& result, int attribute, ScreenPlanes& planes);

// Conversion methods, in the order of the Import dialog's buttons.
enum class ImportMethod { Bw50 = 0, Diffusion = 1, Diffusion2 = 2, Chunks2x2 = 3, Chunks4x4 = 4 };

// The Import dialog's conversion: a 256 x 192 source picture (white until a file is drawn on
// it), the channel weights and switches, the method, and the pseudo-random state that runs on
// for the whole program.
class ImportConversion {
public:
    ImportConversion();

    std::array<TColor, ScreenPixels> Source;  // TColor 0x00BBGGRR per pixel
    int WeightR = 128, WeightG = 128, WeightB = 128;
    bool UseR = true, UseG = true, UseB = true;
    ImportMethod Method = ImportMethod::Chunks2x2;
    std::uint32_t RandomState = 0;

    // Draws a picture at the source's top-left corner, unscaled: what lies beyond 256 x 192 is
    // cut off, and a smaller picture leaves the rest of the source as it was. pixel(x, y)
    // returns the colour as a TColor.
    template <typename PixelFn>
    void DrawSource(int width, int height, PixelFn pixel) {
        for (int y = 0; y < height && y < ScreenHeight; ++y)
            for (int x = 0; x < width && x < ScreenWidth; ++x)
                Source[y * ScreenWidth + x] = pixel(x, y);
    }

    void DefaultWeights() { WeightR = WeightG = WeightB = 128; }
    int NextRandom(int n);
    // Converts the source by the current settings.
    BwPicture Convert();

private:
    void ConvertPixels(BwPicture& out);
    void ConvertChunks(int size, BwPicture& out) const;
};

}  // namespace qm
