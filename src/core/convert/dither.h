#pragma once

namespace qm {

// How the colour conversions spread a cell's colours over its pixels.
//   None:           each pixel takes the nearest of its cell's colours.
//   Ordered4/8:     a 4 x 4 or 8 x 8 Bayer threshold pattern.
//   FloydSteinberg: error diffusion, serpentine, carried into the neighbouring cells.
//   CellAware:      per cell, the pixels are searched to look closest to the source when seen
//                   from a distance (the eye's blur), given the cells already placed around it.
enum class DitherMethod { None, Ordered4, Ordered8, FloydSteinberg, CellAware };

// The strength runs 0..100 (%): how far the pattern or the carried error may move a pixel
// from the nearest colour. 0 looks like None.
constexpr int MaxDitherStrength = 100;

// Bayer thresholds, strictly between 0 and 1, for size 4 or 8.
float BayerThreshold(int size, int x, int y);
// A second pattern for a second choice made at the same pixel: it has the first one's levels in
// another order, so that the two choices are close to independent over the tile.
float SecondBayerThreshold(int size, int x, int y);

}  // namespace qm
