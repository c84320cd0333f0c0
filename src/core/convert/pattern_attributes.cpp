#include "core/convert/pattern_attributes.h"

#include <limits>

#include "core/convert/oklab.h"
#include "core/render/colour_rules.h"
#include "core/screen/screen_address.h"

namespace qm {

namespace {

float Distance(const OkLab& x, const OkLab& y) {
    const float l = x.L - y.L, a = x.A - y.A, b = x.B - y.B;
    return l * l + a * a + b * b;
}

LinearRgb Scaled(LinearRgb c, float k) {
    return {c.R * k, c.G * k, c.B * k};
}

// A cell's pixels in linear light and, seen from a distance, their mean in OkLab.
struct CellColours {
    std::array<OkLab, 64> Pixels;
    OkLab Mean;
};

CellColours ColoursOf(const std::array<TColor, ScreenPixels>& picture, int col, int row) {
    CellColours cell;
    LinearRgb sum;
    for (int k = 0; k < 64; ++k) {
        const LinearRgb c = ToLinear(picture[PixelIndex(col * 8 + k % 8, row * 8 + k / 8)]);
        sum += c;
        cell.Pixels[k] = ToOkLab(c);
    }
    cell.Mean = ToOkLab(Scaled(sum, 1.0f / 64));
    return cell;
}

// How far the attribute over the cell's pattern is from the cell: the mean counts most, the
// pixels break near ties.
float Cost(const CellColours& cell, const std::array<int, 64>& bits, const OkLab shown[2],
           const OkLab& mean) {
    float pixels = 0;
    for (int k = 0; k < 64; ++k) pixels += Distance(cell.Pixels[k], shown[bits[k]]);
    return Distance(cell.Mean, mean) + pixels / 64 * 0.05f;
}

}  // namespace

std::vector<std::uint8_t> FitAttributesToPattern(const std::array<TColor, ScreenPixels>& picture,
                                                 const std::array<std::uint8_t, 6144>& pattern,
                                                 const PaletteTable& palette) {
    std::array<LinearRgb, 16> linear;
    std::array<OkLab, 16> lab;
    for (int i = 0; i < 16; ++i) {
        linear[i] = ToLinear(palette.PaletteColour(i));
        lab[i] = ToOkLab(linear[i]);
    }
    std::vector<std::uint8_t> attributes(CellCount);
    for (int row = 0; row < CellRows; ++row) {
        for (int col = 0; col < CellColumns; ++col) {
            const CellColours cell = ColoursOf(picture, col, row);
            std::array<int, 64> bits;
            int inks = 0;
            for (int k = 0; k < 64; ++k) {
                const int x = col * 8 + k % 8, y = row * 8 + k / 8;
                bits[k] = pattern[BitmapIndex(x, y)] >> (7 - x % 8) & 1;
                inks += bits[k];
            }
            float best = std::numeric_limits<float>::max();
            for (int attribute = 0; attribute < 128; ++attribute) {
                const int bright = attribute >> 6 & 1;
                const int ink = bright * 8 + (attribute & 7), paper = bright * 8 + (attribute >> 3 & 7);
                const OkLab shown[2] = {lab[paper], lab[ink]};
                const OkLab mean = ToOkLab(Scaled(linear[ink], inks / 64.0f) +
                                           Scaled(linear[paper], (64 - inks) / 64.0f));
                const float cost = Cost(cell, bits, shown, mean);
                if (cost < best) {
                    best = cost;
                    attributes[row * CellColumns + col] = static_cast<std::uint8_t>(attribute);
                }
            }
        }
    }
    return attributes;
}

}  // namespace qm
