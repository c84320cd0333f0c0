#include "core/convert/cell_fitting.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/convert/oklab.h"
#include "core/screen/spectrum_picture.h"

namespace qm {

namespace {

using Vec = LinearRgb;

float Dot(const Vec& a, const Vec& b) {
    return a.R * b.R + a.G * b.G + a.B * b.B;
}

// std::clamp to 0..1 by value, which the compiler can run on several values at once.
float Within01(float v) {
    v = v < 0.0f ? 0.0f : v;
    return 1.0f < v ? 1.0f : v;
}

Vec Clamp01(const Vec& v) {
    return {Within01(v.R), Within01(v.G), Within01(v.B)};
}

// The eye's blur, a Gaussian of sigma one pixel over five taps.
constexpr float Gauss5[5] = {0.05448868f, 0.24420134f, 0.40261995f, 0.24420134f, 0.05448868f};

// The cell is weighed in a window reaching four pixels beyond it on every side (16 wide, the
// cell at 4..11), blurred errors counted two pixels beyond it (12 wide, 2..13): every place where
// the cell's pixels change the blurred picture. A thin cell's window is as deep as its rows plus
// the same margins, so the rows placed above it still count.
constexpr int Window = 16;
constexpr int CellAt = 4;
constexpr int OutAt = 2;
constexpr int OutSize = 12;
constexpr int WindowDepth(int height) {
    return height + 2 * CellAt;
}
constexpr int OutDepth(int height) {
    return height + 2 * (CellAt - OutAt);
}

// The quick estimate of a two-colour choice under dithering counts each pixel's distance to the
// line between the two colours; this much of the pattern's own noise, alpha (1 - alpha) |b - a|^2,
// is added, as the blur does not hide all of it.
constexpr float DitherNoiseWeight = 0.1f;

// Choices whose estimate ties are told apart by reading order; the search refines this many of
// the best tried choices pixel by pixel (CellAware).
constexpr int RefinedChoices = 1;
constexpr int RefinePasses = 3;

// Thin cells are fitted an 8 x 8 block at a time, this many times over, each time with the
// block's other cells as last placed: the blur reaches the rows below a thin cell too.
constexpr int JointPasses = 2;
// A thin cell's search is cheap, and its best choice before the search is less often its best
// after it: every tried choice is searched.
constexpr int ThinRefinedChoices = 1 << 30;

// A choice gets a full trial when its estimate is within this of the best one's.
constexpr float HopefulRatio = 2.0f;
constexpr float HopefulMargin = 1e-4f;

// Thin cells of more choices than this (two screens' pairs) at 8 x 1 and 8 x 2 weigh only the
// best of them for their 8 x 8 block as a whole: a thin cell's best choice is nearly always among
// the block's best few hundred, and weighing them once for the block costs about two cells' worth.
constexpr int ShortlistFrom = 256;
constexpr int BlockShortlist = 160;
// Two-colour choices of more than this are screened cell by cell, keeping this many.
constexpr int ScreenFrom = 128;
constexpr int ScreenKept = 24;
// The most colours a choice shows: a cell of no more may be shown exactly by one choice alone.
constexpr int MostShown = 4;

// A choice that shows every pixel of the cell exactly as it is goes before all others, whatever
// its penalty: flicker is weighed only against what looks different, and a picture that is already
// a GigaScreen picture comes back as itself.
constexpr float ExactBonus = 1.0f;  // above any cell's total penalty

// The screen-sized buffers of a conversion, which each thread keeps from one conversion to the
// next: allocated afresh, they cost the system a page fault for every 4 KB first touched, as much
// as a quarter of a whole conversion.
struct ScreenBuffers {
    std::vector<Vec> Target, Carried, ShownError, PlacedField;
    std::vector<std::uint8_t> Placed;
};

ScreenBuffers& ThreadBuffers() {
    thread_local ScreenBuffers buffers;
    return buffers;
}

// A cell of 8 x Height pixels; Pixels = 8 * Height.
template <int Height>
struct Trial {
    std::array<std::uint8_t, 8 * Height> Pixels{};
    std::array<Vec, Height> OutRight{};                // error carried to (x0 + 8, y0 + row)
    std::array<Vec, 10> OutBelow{};                    // error carried to (x0 - 1 + i, y0 + Height)
    float Blurred[3][OutDepth(Height)][OutSize] = {};  // the window's blurred error, by channel
    float Score = 0;
    bool Exact = false;  // every pixel shows its source colour
    // Thin cells within the screen: the pull Judge found for these pixels, which the search
    // starts from.
    bool PullKept = false;
    float Pull[3][Height][8];
};

template <int Height>
class Fitter {
public:
    static constexpr int Pixels = 8 * Height;
    static constexpr int Depth = WindowDepth(Height);
    static constexpr int OutRows = OutDepth(Height);
    // The quick estimate compares with at most this many colours of the cell: a cell of 8 x 1
    // has no more than its 8 pixels.
    static constexpr int Samples = Pixels < 16 ? Pixels : 16;
    using Trial = qm::Trial<Height>;

    Fitter(const std::array<TColor, ScreenPixels>& source, const ShownColours& colours,
           const std::vector<CellChoice>& choices, const FitSettings& settings);
    std::vector<CellFit> Run();

private:
    const ShownColours& colours_;
    const std::vector<CellChoice>& choices_;
    const FitSettings settings_;
    const float strength_;
    float kernel_[5];
    std::vector<Vec>& target_;           // the source in linear light
    std::vector<Vec>& carried_;          // error carried into each pixel (Floyd-Steinberg)
    std::vector<Vec>& shownError_;       // shown minus source, for the pixels already placed
    std::vector<std::uint8_t>& placed_;  // 1 where shownError_ holds a placed pixel's error
    // Thin cells: the placed pixels' error, blurred over the whole screen and kept up to date as
    // cells are placed and taken back, at output places -2 .. width + 1 (and likewise down), so
    // that a cell reads its neighbourhood rather than blurring it again. Blurring is linear, so
    // this is done in linear light and the cell's OkLab slope is applied to what it reads.
    static constexpr int FieldWidth = ScreenWidth + 2 * OutAt;
    std::vector<Vec>& placedField_;
    // What a pixel at x (or y) gives to the outputs x - 2 .. x + 2 through the blur, the screen's
    // edge repeating the nearest pixel.
    std::array<std::array<float, 5>, ScreenWidth> spreadX_;
    std::array<std::array<float, 5>, ScreenHeight> spreadY_;

    // The cell in hand.
    int x0_ = 0, y0_ = 0;
    Matrix3 slope_;
    std::vector<Vec> colourJ_;         // the shown colours in the cell's OkLab-linearised space
    std::array<Vec, Pixels> targetJ_;  // the source pixels in that space
    float targetJ3_[3][Pixels];        // the same, channel by channel
    // The ordered dither's thresholds at the cell's pixels, for the first screen's bit (or the
    // only one) and the second's.
    float thresholds_[2][Pixels] = {};
    float fixedBlurred_[3][OutRows][OutSize];  // the placed cells' error, blurred
    std::array<bool, OutRows * OutSize> outInside_;
    float outWeight_[OutRows][OutSize];  // 1 inside the screen, 0 beyond
    float kernel2_[9];                   // the blur applied twice
    float selfWeight_ = 0;               // sum of the squared 2-D blur weights
    float acrossTwice_[8][8];            // the blur applied twice along a cell's row
    // Thin cells: whether the window lies within the screen, and the placed cells' pull on each
    // of the cell's pixels.
    bool interior_ = false;
    float fixedPull_[3][Height][8];
    int samples_ = 0;
    std::array<Vec, Samples> sampleJ_;
    float sampleJ3_[3][Samples] = {};  // the same, channel by channel
    std::array<float, Samples> sampleWeight_;
    // Colour by colour, the distance squared plus penalty to each sample (Samples places, the
    // unused ones 0), and which samples are the very colour (bit s): the quick estimate of every
    // choice reads these, so one colour's are side by side.
    std::vector<std::array<float, Samples>> sampleDistance_;
    std::vector<std::uint16_t> sampleHits_;

    void PrepareCell(int col, int row, bool ranked);
    void LookAtCell(int slot);
    void RecallCell(int slot);
    void BlurPlacedAround();
    void ReadPlacedField();
    void ReadPlacedPull();
    void SpreadIntoField(const std::array<Vec, Pixels>& change);
    void TakeBack();
    void PrepareSamples();
    float Estimate(const CellChoice& c) const;
    float EstimateNearest(const CellChoice& c) const;
    void ScreenChoices();
    int Nearest(const CellChoice& c, const Vec& u) const;
    void RenderNearest(const CellChoice& c, Trial& t) const;
    void RenderOrdered(const CellChoice& c, Trial& t) const;
    void RenderDiffused(const CellChoice& c, bool carry, Trial& t) const;
    void Score(const CellChoice& c, Trial& t) const;
    void Judge(const CellChoice& c, Trial& t) const;
    void ErrorOf(const CellChoice& c, const Trial& t, float (&error)[3][Height][8]) const;
    void PullOf(const float (&blurred)[3][OutRows][OutSize], float (&pull)[3][Height][8]) const;
    void PullOfError(const float (&error)[3][Height][8], float (&pull)[3][Height][8]) const;
    void Refine(const CellChoice& c, Trial& t) const;
    void Commit(const CellChoice& c, const Trial& t);
    void FitCell(int col, int row, bool again, std::vector<CellFit>& fits);
    void ListBlockChoices(int col, int blockRow);
    void SortByScore(int* first, int* last) const;

    // Many two-colour choices under a dither (a ULAplus palette's 256): each cell first ranks them
    // all by the cheap nearest-colour estimate, and weighs only the best of those along the line
    // between their colours.
    bool screening_ = false;
    std::vector<int> screened_;

    int trials_ = 1;
    std::vector<std::pair<float, int>> ranked_;
    std::vector<Trial> tried_;
    std::vector<int> order_;  // tried_ by score
    // A thin cell's choices worth a full trial, from its block's first pass, for the passes after.
    struct LookedAt {
        Matrix3 Slope;
        std::vector<Vec> ColourJ;
        std::array<Vec, Pixels> TargetJ;
        float TargetJ3[3][Pixels];
        float Thresholds[2][Pixels];
    };
    std::array<LookedAt, 8> lookedAt_;  // thin cells: the block's, by row within it
    // Kept for the cells of the block in hand only, trials_ places for each.
    std::vector<std::pair<float, int>> hopeful_;
    std::array<int, 8> hopefulCount_{};
    // A block's shortlist of choices for its thin cells, when there are too many to weigh each.
    std::vector<int> shortlist_;
    std::vector<std::array<float, 16>> blockDistance_;
};

template <int Height>
Fitter<Height>::Fitter(const std::array<TColor, ScreenPixels>& source, const ShownColours& colours,
                       const std::vector<CellChoice>& choices, const FitSettings& settings)
    : colours_(colours),
      choices_(choices),
      settings_(settings),
      strength_(std::clamp(settings.Strength, 0, MaxDitherStrength) / float(MaxDitherStrength)),
      target_(ThreadBuffers().Target),
      carried_(ThreadBuffers().Carried),
      shownError_(ThreadBuffers().ShownError),
      placed_(ThreadBuffers().Placed),
      placedField_(ThreadBuffers().PlacedField),
      colourJ_(colours.Linear.size()) {
    // Without dithering the pairs are still weighed as seen; otherwise the strength moves the
    // weighing from pixel by pixel (0) to fully blurred (100 %).
    const float s = settings.Dither == DitherMethod::None ? 1.0f : strength_;
    for (int i = 0; i < 5; ++i) kernel_[i] = s * Gauss5[i] + (i == 2 ? 1.0f - s : 0.0f);
    float squares = 0;
    for (int i = 0; i < 9; ++i) {
        kernel2_[i] = 0;
        for (int j = 0; j < 5; ++j)
            if (i - j >= 0 && i - j < 5) kernel2_[i] += kernel_[j] * kernel_[i - j];
    }
    for (int i = 0; i < 5; ++i) squares += kernel_[i] * kernel_[i];
    for (int from = 0; from < 8; ++from)
        for (int x = 0; x < 8; ++x)
            acrossTwice_[from][x] = std::abs(from - x) <= 4 ? kernel2_[from - x + 4] : 0.0f;
    selfWeight_ = squares * squares;
    target_.resize(ScreenPixels);
    carried_.assign(ScreenPixels, Vec{});
    shownError_.assign(ScreenPixels, Vec{});
    placed_.assign(ScreenPixels, 0);
    for (int i = 0; i < ScreenPixels; ++i) target_[i] = ToLinear(source[i]);
    if constexpr (Height < 8) {
        placedField_.assign(FieldWidth * (ScreenHeight + 2 * OutAt), Vec{});
        const auto spread = [&](auto& table, int size) {
            for (int p = 0; p < size; ++p) {
                for (int j = 0; j < 5; ++j) {
                    table[p][j] = 0;
                    for (int i = 0; i < 5; ++i)
                        if (std::clamp(p - 2 + j + i - 2, 0, size - 1) == p)
                            table[p][j] += kernel_[i];
                }
            }
        };
        spread(spreadX_, ScreenWidth);
        spread(spreadY_, ScreenHeight);
    }
}

// What the cell's own pixels give, which stays the same on each pass over its block: the slope,
// the colours and the source in its terms, the ordered dither's thresholds. A thin cell keeps them
// in its place in the block for the pass after.
template <int Height>
void Fitter<Height>::LookAtCell(int slot) {
    Vec mean;
    for (int r = 0; r < Height; ++r)
        for (int c = 0; c < 8; ++c) mean += target_[(y0_ + r) * ScreenWidth + x0_ + c];
    slope_ = OkLabSlopeAt(mean * (1.0f / Pixels));
    for (std::size_t i = 0; i < colourJ_.size(); ++i) colourJ_[i] = slope_ * colours_.Linear[i];
    for (int k = 0; k < Pixels; ++k) {
        targetJ_[k] = slope_ * target_[(y0_ + k / 8) * ScreenWidth + x0_ + k % 8];
        targetJ3_[0][k] = targetJ_[k].R, targetJ3_[1][k] = targetJ_[k].G;
        targetJ3_[2][k] = targetJ_[k].B;
    }
    if (settings_.Dither == DitherMethod::Ordered4 || settings_.Dither == DitherMethod::Ordered8) {
        const int size = settings_.Dither == DitherMethod::Ordered8 ? 8 : 4;
        const auto threshold = [&](float m) { return 0.5f + strength_ * (m - 0.5f); };
        for (int k = 0; k < Pixels; ++k) {
            const int x = x0_ + k % 8, y = y0_ + k / 8;
            thresholds_[0][k] = threshold(BayerThreshold(size, x, y));
            thresholds_[1][k] = threshold(SecondBayerThreshold(size, x, y));
        }
    }
    if constexpr (Height < 8) {
        LookedAt& kept = lookedAt_[slot];
        kept.Slope = slope_;
        kept.ColourJ.assign(colourJ_.begin(), colourJ_.end());
        kept.TargetJ = targetJ_;
        std::copy(&targetJ3_[0][0], &targetJ3_[0][0] + 3 * Pixels, &kept.TargetJ3[0][0]);
        std::copy(&thresholds_[0][0], &thresholds_[0][0] + 2 * Pixels, &kept.Thresholds[0][0]);
    }
}

template <int Height>
void Fitter<Height>::RecallCell(int slot) {
    const LookedAt& kept = lookedAt_[slot];
    slope_ = kept.Slope;
    std::copy(kept.ColourJ.begin(), kept.ColourJ.end(), colourJ_.begin());
    targetJ_ = kept.TargetJ;
    std::copy(&kept.TargetJ3[0][0], &kept.TargetJ3[0][0] + 3 * Pixels, &targetJ3_[0][0]);
    std::copy(&kept.Thresholds[0][0], &kept.Thresholds[0][0] + 2 * Pixels, &thresholds_[0][0]);
}

template <int Height>
void Fitter<Height>::PrepareCell(int col, int row, bool ranked) {
    x0_ = col * 8, y0_ = row * Height;
    if constexpr (Height < 8)
        if (ranked) TakeBack();
    if (ranked)
        RecallCell(row % (8 / Height));
    else
        LookAtCell(row % (8 / Height));
    if constexpr (Height < 8) {
        // A thin cell's window within the screen is judged by its pull alone (Judge), which is
        // worked out in linear light and turned by the slope for the cell's own pixels only.
        const int left = x0_ - CellAt + OutAt, top = y0_ - CellAt + OutAt;
        interior_ =
            left >= 0 && left + OutSize <= ScreenWidth && top >= 0 && top + OutRows <= ScreenHeight;
        if (interior_) {
            ReadPlacedPull();
            if (!ranked) PrepareSamples();
            return;
        }
        ReadPlacedField();
        PullOf(fixedBlurred_, fixedPull_);
    } else {
        BlurPlacedAround();
    }
    for (int oy = 0; oy < OutRows; ++oy) {
        for (int ox = 0; ox < OutSize; ++ox) {
            const int x = x0_ - CellAt + OutAt + ox, y = y0_ - CellAt + OutAt + oy;
            outInside_[oy * OutSize + ox] = x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight;
            outWeight_[oy][ox] = outInside_[oy * OutSize + ox] ? 1.0f : 0.0f;
        }
    }
    if (!ranked) PrepareSamples();
}

// The placed cells' error around the cell, blurred once: the cell's own pixels add theirs.
// Beyond the screen's edge the nearest placed pixel repeats, as in the measure.
template <int Height>
void Fitter<Height>::BlurPlacedAround() {
    std::array<Vec, Depth * Window> fixed;
    for (int wy = 0; wy < Depth; ++wy) {
        for (int wx = 0; wx < Window; ++wx) {
            const int x = std::clamp(x0_ - CellAt + wx, 0, ScreenWidth - 1);
            const int y = std::clamp(y0_ - CellAt + wy, 0, ScreenHeight - 1);
            const bool own = x >= x0_ && x < x0_ + 8 && y >= y0_ && y < y0_ + Height;
            const bool placed = placed_[y * ScreenWidth + x] && !own;
            fixed[wy * Window + wx] = placed ? slope_ * shownError_[y * ScreenWidth + x] : Vec{};
        }
    }
    std::array<Vec, Depth * OutSize> across;
    for (int wy = 0; wy < Depth; ++wy) {
        for (int ox = 0; ox < OutSize; ++ox) {
            Vec sum;
            for (int i = 0; i < 5; ++i) sum += fixed[wy * Window + OutAt - 2 + ox + i] * kernel_[i];
            across[wy * OutSize + ox] = sum;
        }
    }
    for (int oy = 0; oy < OutRows; ++oy) {
        for (int ox = 0; ox < OutSize; ++ox) {
            Vec sum;
            for (int i = 0; i < 5; ++i)
                sum += across[(OutAt - 2 + oy + i) * OutSize + ox] * kernel_[i];
            fixedBlurred_[0][oy][ox] = sum.R;
            fixedBlurred_[1][oy][ox] = sum.G;
            fixedBlurred_[2][oy][ox] = sum.B;
        }
    }
}

// The cell's window of the kept field; the cell itself is not in it.
template <int Height>
void Fitter<Height>::ReadPlacedField() {
    for (int oy = 0; oy < OutRows; ++oy) {
        const Vec* row = &placedField_[(y0_ + oy) * FieldWidth + x0_];
        for (int ox = 0; ox < OutSize; ++ox) {
            const Vec v = slope_ * row[ox];
            fixedBlurred_[0][oy][ox] = v.R;
            fixedBlurred_[1][oy][ox] = v.G;
            fixedBlurred_[2][oy][ox] = v.B;
        }
    }
}

// The kept field's pull on the cell's pixels: the field is the placed error blurred once, so the
// blur once more gives the pull, as PullOf does after the slope, here before it.
template <int Height>
void Fitter<Height>::ReadPlacedPull() {
    Vec across[OutRows][8];
    for (int oy = 0; oy < OutRows; ++oy) {
        const Vec* row = &placedField_[(y0_ + oy) * FieldWidth + x0_];
        for (int x = 0; x < 8; ++x) {
            Vec sum;
            for (int i = 0; i < 5; ++i) sum += row[x + i] * kernel_[i];
            across[oy][x] = sum;
        }
    }
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < 8; ++x) {
            Vec sum;
            for (int i = 0; i < 5; ++i) sum += across[y + i][x] * kernel_[i];
            const Vec v = slope_ * sum;
            fixedPull_[0][y][x] = v.R, fixedPull_[1][y][x] = v.G, fixedPull_[2][y][x] = v.B;
        }
    }
}

// Adds a change of the cell's shown error, pixel by pixel, to the kept field.
template <int Height>
void Fitter<Height>::SpreadIntoField(const std::array<Vec, Pixels>& change) {
    Vec across[Height][OutSize] = {};
    for (int r = 0; r < Height; ++r)
        for (int c = 0; c < 8; ++c)
            for (int j = 0; j < 5; ++j)
                across[r][c + j] += change[r * 8 + c] * spreadX_[x0_ + c][j];
    for (int r = 0; r < Height; ++r) {
        for (int j = 0; j < 5; ++j) {
            const float w = spreadY_[y0_ + r][j];
            Vec* out = &placedField_[(y0_ + r + j) * FieldWidth + x0_];
            for (int ox = 0; ox < OutSize; ++ox) out[ox] += across[r][ox] * w;
        }
    }
}

// Takes the cell's placed pixels out of the field before it is fitted again.
template <int Height>
void Fitter<Height>::TakeBack() {
    std::array<Vec, Pixels> change;
    for (int k = 0; k < Pixels; ++k) {
        const int p = (y0_ + k / 8) * ScreenWidth + x0_ + k % 8;
        change[k] = placed_[p] ? Vec{} - shownError_[p] : Vec{};
        shownError_[p] = Vec{};
        placed_[p] = 0;
    }
    SpreadIntoField(change);
}

// What the quick estimate compares with: the cell's distinct colours when it has few (a drawing,
// or a Spectrum screen, comes back exactly), else the means of its 2 x 2 blocks.
template <int Height>
void Fitter<Height>::PrepareSamples() {
    const bool carries = settings_.Dither == DitherMethod::FloydSteinberg ||
                         settings_.Dither == DitherMethod::CellAware;
    std::array<Vec, Pixels> pixels;
    for (int k = 0; k < Pixels; ++k) {
        const int p = (y0_ + k / 8) * ScreenWidth + x0_ + k % 8;
        pixels[k] = carries ? slope_ * Clamp01(target_[p] + carried_[p]) : targetJ_[k];
    }
    samples_ = 0;
    bool few = true;
    for (int k = 0; k < Pixels && few; ++k) {
        int s = 0;
        while (s < samples_ && (sampleJ_[s].R != pixels[k].R || sampleJ_[s].G != pixels[k].G ||
                                sampleJ_[s].B != pixels[k].B))
            ++s;
        if (s == samples_) {
            if (samples_ == Samples) {
                few = false;
                break;
            }
            sampleJ_[samples_] = pixels[k], sampleWeight_[samples_++] = 0;
        }
        sampleWeight_[s] += 1;
    }
    // A cell of 16 pixels or fewer always has few colours.
    if constexpr (Pixels > Samples) {
        if (!few) {
            samples_ = Pixels / 4;
            for (int b = 0; b < samples_; ++b) {
                const int k = (b / 4) * 16 + (b % 4) * 2;
                sampleJ_[b] = (pixels[k] + pixels[k + 1] + pixels[k + 8] + pixels[k + 9]) * 0.25f;
                sampleWeight_[b] = 4;
            }
        }
    }
    for (int k = 0; k < Samples; ++k) {
        const Vec v = k < samples_ ? sampleJ_[k] : Vec{};
        sampleJ3_[0][k] = v.R, sampleJ3_[1][k] = v.G, sampleJ3_[2][k] = v.B;
        if (k >= samples_) sampleWeight_[k] = 0;
    }
    const std::size_t n = colourJ_.size();
    sampleDistance_.resize(n);
    sampleHits_.resize(n);
    for (std::size_t c = 0; c < n; ++c) {
        sampleDistance_[c].fill(0.0f);
        sampleHits_[c] = 0;
        for (int s = 0; s < samples_; ++s) {
            const Vec d = sampleJ_[s] - colourJ_[c];
            sampleDistance_[c][s] = Dot(d, d) + colours_.Penalty[c];
            if (d.R == 0 && d.G == 0 && d.B == 0) sampleHits_[c] |= std::uint16_t(1u << s);
        }
    }
}

template <int Height>
float Fitter<Height>::Estimate(const CellChoice& c) const {
    if (c.Count == 2 && settings_.Dither != DitherMethod::None && strength_ > 0) {
        const Vec a = colourJ_[c.Colours[0]];
        const Vec d = colourJ_[c.Colours[1]] - a;
        const float dd = Dot(d, d);
        const float inv = dd > 0 ? 1.0f / dd : 0.0f;
        const float noise = DitherNoiseWeight * strength_;
        // Every sample place is worked out, side by side, the unused ones too: they weigh
        // nothing, so all are summed, in four running sums rather than one chain of additions.
        // The distance from the line is taken from the sample's own offset, so that a sample at
        // one of the colours is exactly 0 away and choices that show it tie exactly.
        float each[Samples];
        for (int s = 0; s < Samples; ++s) {
            const float ur = sampleJ3_[0][s] - a.R, ug = sampleJ3_[1][s] - a.G;
            const float ub = sampleJ3_[2][s] - a.B;
            const float alpha = Within01((ur * d.R + ug * d.G + ub * d.B) * inv);
            const float offR = ur - d.R * alpha, offG = ug - d.G * alpha, offB = ub - d.B * alpha;
            each[s] = sampleWeight_[s] *
                      (offR * offR + offG * offG + offB * offB + noise * alpha * (1 - alpha) * dd);
        }
        float sums[4] = {};
        for (int s = 0; s < Samples; ++s) sums[s % 4] += each[s];
        return (sums[0] + sums[1]) + (sums[2] + sums[3]);
    }
    return EstimateNearest(c);
}

// Each sample at the nearest of the choice's colours, weighed, then summed.
template <int Height>
float Fitter<Height>::EstimateNearest(const CellChoice& c) const {
    float cost = 0;
    if (c.Count == 2) {
        // The places past the samples weigh nothing, so all are summed, four running sums side by
        // side rather than one long chain of additions.
        const std::array<float, Samples>& d0 = sampleDistance_[c.Colours[0]];
        const std::array<float, Samples>& d1 = sampleDistance_[c.Colours[1]];
        float sums[4] = {};
        for (int s = 0; s < Samples; ++s)
            sums[s % 4] += sampleWeight_[s] * (d1[s] < d0[s] ? d1[s] : d0[s]);
        cost = (sums[0] + sums[1]) + (sums[2] + sums[3]);
        const unsigned hits = sampleHits_[c.Colours[0]] | sampleHits_[c.Colours[1]];
        return hits == (1u << samples_) - 1 ? cost - ExactBonus : cost;
    }
    // A choice of four, or of two read as four by taking its first colour again in place of the
    // last two, which changes no minimum.
    const int last = c.Count - 1;
    const std::array<float, Samples>& d0 = sampleDistance_[c.Colours[0]];
    const std::array<float, Samples>& d1 = sampleDistance_[c.Colours[1]];
    const std::array<float, Samples>& d2 = sampleDistance_[c.Colours[std::min(2, last)]];
    const std::array<float, Samples>& d3 = sampleDistance_[c.Colours[std::min(3, last)]];
    alignas(16) float best[Samples];
    for (int s = 0; s < Samples; ++s) {
        const float m01 = d1[s] < d0[s] ? d1[s] : d0[s];
        const float m23 = d3[s] < d2[s] ? d3[s] : d2[s];
        best[s] = m23 < m01 ? m23 : m01;
    }
    unsigned hits = 0;
    for (int v = 0; v < c.Count; ++v) hits |= sampleHits_[c.Colours[v]];
    for (int s = 0; s < samples_; ++s) cost += sampleWeight_[s] * best[s];
    const bool exact = hits == (1u << samples_) - 1;
    return exact ? cost - ExactBonus : cost;
}

// The nearest-colour estimate puts a choice whose colours the cell's dither would mix a little
// lower than it should, so the screen keeps a generous number.
template <int Height>
void Fitter<Height>::ScreenChoices() {
    const int count = static_cast<int>(choices_.size());
    for (int i = 0; i < count; ++i) ranked_[i] = {EstimateNearest(choices_[i]), i};
    std::nth_element(ranked_.begin(), ranked_.begin() + ScreenKept, ranked_.begin() + count);
    screened_.resize(ScreenKept);
    for (int i = 0; i < ScreenKept; ++i) screened_[i] = ranked_[i].second;
    std::sort(screened_.begin(), screened_.end());
}

template <int Height>
int Fitter<Height>::Nearest(const CellChoice& c, const Vec& u) const {
    int best = 0;
    float bestCost = 0;
    for (int v = 0; v < c.Count; ++v) {
        const Vec d = u - colourJ_[c.Colours[v]];
        const float cost = Dot(d, d) + colours_.Penalty[c.Colours[v]];
        if (v == 0 || cost < bestCost) best = v, bestCost = cost;
    }
    return best;
}

template <int Height>
void Fitter<Height>::RenderNearest(const CellChoice& c, Trial& t) const {
    for (int k = 0; k < Pixels; ++k)
        t.Pixels[k] = static_cast<std::uint8_t>(Nearest(c, targetJ_[k]));
}

// Two colours: the pixel's share of the second colour along the line between them, against the
// threshold. Four (two screens): the shares of each screen's second colour, found on the
// bilinear patch through the four mixes, each against its own pattern.
template <int Height>
void Fitter<Height>::RenderOrdered(const CellChoice& c, Trial& t) const {
    if (c.Count == 2) {
        const Vec a = colourJ_[c.Colours[0]];
        const Vec d = colourJ_[c.Colours[1]] - a;
        const float dd = Dot(d, d);
        for (int k = 0; k < Pixels; ++k) {
            const float alpha = dd > 0 ? Dot(targetJ_[k] - a, d) / dd : 0.0f;
            t.Pixels[k] = alpha > thresholds_[0][k] ? 1 : 0;
        }
        return;
    }
    const Vec v0 = colourJ_[c.Colours[0]], v1 = colourJ_[c.Colours[1]];
    const Vec v2 = colourJ_[c.Colours[2]], v3 = colourJ_[c.Colours[3]];
    const Vec ea = v2 - v0, eb = v1 - v0;  // the first and the second screen's bit
    const Vec twist = v3 - v2 - v1 + v0;   // how far the four are from a parallelogram
    // The nearest point of the bilinear patch through the four colours, by Gauss-Newton from the
    // middle; a colour at a corner comes out exactly at it. Every pixel takes the same steps,
    // without branches, so that the compiler runs several pixels at once.
    float alphas[Pixels], betas[Pixels];
    std::fill(alphas, alphas + Pixels, 0.5f);
    std::fill(betas, betas + Pixels, 0.5f);
    for (int step = 0; step < 4; ++step) {
        for (int k = 0; k < Pixels; ++k) {
            const float alpha = alphas[k], beta = betas[k];
            const Vec target{targetJ3_[0][k], targetJ3_[1][k], targetJ3_[2][k]};
            const Vec da = ea + twist * beta, db = eb + twist * alpha;
            const Vec r = target - (v0 + ea * alpha + eb * beta + twist * (alpha * beta));
            const float aa = Dot(da, da), ab = Dot(da, db), bb = Dot(db, db);
            const float ra = Dot(r, da), rb = Dot(r, db);
            const float det = aa * bb - ab * ab;
            // The full step where the two directions are apart, else each on its own. The
            // division is chosen rather than branched to, so that it runs on several pixels at
            // once; a direction of no length takes the step 0 / 1.
            const bool solved = (det > 1e-9f * (aa * bb)) & (det > 0);
            const float alphaOver = solved ? ra * bb - rb * ab : aa > 0 ? ra : 0.0f;
            const float alphaUnder = solved ? det : aa > 0 ? aa : 1.0f;
            const float betaOver = solved ? rb * aa - ra * ab : bb > 0 ? rb : 0.0f;
            const float betaUnder = solved ? det : bb > 0 ? bb : 1.0f;
            alphas[k] = Within01(alpha + alphaOver / alphaUnder);
            betas[k] = Within01(beta + betaOver / betaUnder);
        }
    }
    for (int k = 0; k < Pixels; ++k) {
        // A colour the cell shows as it is needs no pattern.
        const int nearest = Nearest(c, targetJ_[k]);
        const Vec off = targetJ_[k] - colourJ_[c.Colours[nearest]];
        if (Dot(off, off) < 1e-12f) {
            t.Pixels[k] = static_cast<std::uint8_t>(nearest);
            continue;
        }
        const int bit1 = alphas[k] > thresholds_[0][k] ? 1 : 0;
        const int bit2 = betas[k] > thresholds_[1][k] ? 1 : 0;
        t.Pixels[k] = static_cast<std::uint8_t>(bit1 * 2 + bit2);
    }
}

// Floyd-Steinberg within the cell, serpentine by screen row. With carry, the error carried in
// from the cells before is taken up and what leaves to the right and below is kept for the
// neighbours; error that would go back into a placed cell is dropped.
template <int Height>
void Fitter<Height>::RenderDiffused(const CellChoice& c, bool carry, Trial& t) const {
    Vec shownJ[4], shown[4];
    float penalty[4];
    for (int v = 0; v < c.Count; ++v) {
        shownJ[v] = colourJ_[c.Colours[v]];
        shown[v] = colours_.Linear[c.Colours[v]];
        penalty[v] = colours_.Penalty[c.Colours[v]];
    }
    // Two colours: the second is nearer where the pixel's projection on the line between them,
    // taken in linear light through the slope's transpose, passes the midpoint (with penalties).
    // One dot product in place of the slope and two distances keeps the pixel-to-pixel chain of
    // the diffusion short.
    Vec towards;
    float beyond = 0;
    if (c.Count == 2) {
        const Vec d = shownJ[1] - shownJ[0];
        const Matrix3& m = slope_;
        towards = Vec{m.M[0][0] * d.R + m.M[1][0] * d.G + m.M[2][0] * d.B,
                      m.M[0][1] * d.R + m.M[1][1] * d.G + m.M[2][1] * d.B,
                      m.M[0][2] * d.R + m.M[1][2] * d.G + m.M[2][2] * d.B} *
                  2.0f;
        beyond = Dot(shownJ[1], shownJ[1]) - Dot(shownJ[0], shownJ[0]) + penalty[1] - penalty[0];
    }
    Vec local[Height + 1][10] = {};  // rows 0..Height, columns -1..8
    for (int r = 0; r < Height; ++r) {
        const bool forward = (y0_ + r) % 2 == 0;
        const int dir = forward ? 1 : -1;
        Vec* row = &local[r][1];
        Vec* below = &local[r + 1][1];
        // What the pixel before passes on stays in registers rather than going through row[].
        Vec passed;
        for (int i = 0; i < 8; ++i) {
            const int col = forward ? i : 7 - i;
            const int p = (y0_ + r) * ScreenWidth + x0_ + col;
            // Only the last addition waits for the pixel before.
            Vec want = target_[p] + row[col];
            if (carry) want += carried_[p];
            want = Clamp01(want + passed);
            int best = 0;
            if (c.Count == 2) {
                best = Dot(want, towards) > beyond ? 1 : 0;
            } else {
                const Vec u = slope_ * want;
                float bestCost = 0;
                for (int v = 0; v < c.Count; ++v) {
                    const Vec d = u - shownJ[v];
                    const float cost = Dot(d, d) + penalty[v];
                    if (v == 0 || cost < bestCost) best = v, bestCost = cost;
                }
            }
            t.Pixels[r * 8 + col] = static_cast<std::uint8_t>(best);
            const Vec err = (want - shown[best]) * strength_;
            // Column -1 is the placed cell to the left: what goes there is dropped, except on
            // the row below the cell, which is the next row of cells.
            passed = err * (7.0f / 16);
            below[col - dir] += err * (3.0f / 16);
            below[col] += err * (5.0f / 16);
            below[col + dir] += err * (1.0f / 16);
        }
        row[forward ? 8 : -1] += passed;
    }
    for (int r = 0; r < Height; ++r) t.OutRight[r] = local[r][9];
    for (int i = 0; i < 10; ++i) t.OutBelow[i] = local[Height][i];
}

template <int Height>
void Fitter<Height>::Score(const CellChoice& c, Trial& t) const {
    float error[3][Height][8];
    float penalty = 0;
    for (int k = 0; k < Pixels; ++k) {
        const int colour = c.Colours[t.Pixels[k]];
        const Vec e = colourJ_[colour] - targetJ_[k];
        error[0][k / 8][k % 8] = e.R, error[1][k / 8][k % 8] = e.G, error[2][k / 8][k % 8] = e.B;
        penalty += colours_.Penalty[colour];
    }
    // The cell's pixels spread across into the output columns, then down into the output rows:
    // cell column x reaches output columns x .. x + 4 (and rows likewise).
    static_assert(CellAt - OutAt == 2);
    float kernel[5];  // a local copy: the stores below cannot then touch it
    std::copy(kernel_, kernel_ + 5, kernel);
    float total = 0;
    for (int ch = 0; ch < 3; ++ch) {
        float across[Height][OutSize] = {};
        for (int r = 0; r < Height; ++r) {
            const float* __restrict in = error[ch][r];
            for (int i = 0; i < 5; ++i) {
                float* __restrict out = &across[r][4 - i];
                const float k = kernel[i];
                for (int x = 0; x < 8; ++x) out[x] += in[x] * k;
            }
        }
        float blurred[OutRows][OutSize];
        std::copy(&fixedBlurred_[ch][0][0], &fixedBlurred_[ch][0][0] + OutRows * OutSize,
                  &blurred[0][0]);
        for (int r = 0; r < Height; ++r) {
            const float* __restrict in = across[r];
            for (int i = 0; i < 5; ++i) {
                float* __restrict out = blurred[r + 4 - i];
                const float k = kernel[i];
                for (int ox = 0; ox < OutSize; ++ox) out[ox] += in[ox] * k;
            }
        }
        float sums[OutSize] = {};
        for (int oy = 0; oy < OutRows; ++oy)
            for (int ox = 0; ox < OutSize; ++ox)
                sums[ox] += outWeight_[oy][ox] * blurred[oy][ox] * blurred[oy][ox];
        for (float v : sums) total += v;
        std::copy(&blurred[0][0], &blurred[0][0] + OutRows * OutSize, &t.Blurred[ch][0][0]);
    }
    bool exact = true;
    for (int k = 0; k < Pixels && exact; ++k)
        exact = error[0][k / 8][k % 8] == 0 && error[1][k / 8][k % 8] == 0 &&
                error[2][k / 8][k % 8] == 0;
    t.Exact = exact;
    t.Score = total + penalty - (exact ? ExactBonus : 0.0f);
}

// Direct search: each pixel in turn tries the cell's other colours and keeps one that lowers the
// blurred error (plus penalty). A change d at pixel p changes the sum of squared blurred errors by
// 2 d . (blur of the blurred error)(p) + |d|^2 (sum of squared weights); that field is kept up to
// date through the blur applied twice. The screen's edges are left out here; the score after the
// search counts them again.
template <int Height>
void Fitter<Height>::Refine(const CellChoice& c, Trial& t) const {
    std::array<Vec, Pixels> field;
    float fieldCh[3][Height][8];
    if constexpr (Height == 8) {
        PullOf(t.Blurred, fieldCh);
    } else if (t.PullKept) {
        std::copy(&t.Pull[0][0][0], &t.Pull[0][0][0] + 3 * Pixels, &fieldCh[0][0][0]);
    } else {
        float error[3][Height][8];
        ErrorOf(c, t, error);
        PullOfError(error, fieldCh);
    }
    for (int k = 0; k < Pixels; ++k)
        field[k] = {fieldCh[0][k / 8][k % 8], fieldCh[1][k / 8][k % 8], fieldCh[2][k / 8][k % 8]};
    bool changedAny = false;
    float gained = 0;
    for (int pass = 0; pass < RefinePasses; ++pass) {
        bool changed = false;
        for (int k = 0; k < Pixels; ++k) {
            const int from = c.Colours[t.Pixels[k]];
            int bestV = -1;
            float bestGain = -1e-9f;
            Vec bestDelta;
            for (int v = 0; v < c.Count; ++v) {
                const int to = c.Colours[v];
                if (to == from) continue;
                const Vec delta = colourJ_[to] - colourJ_[from];
                const float gain = colours_.Penalty[to] - colours_.Penalty[from] +
                                   2 * Dot(field[k], delta) + selfWeight_ * Dot(delta, delta);
                if (gain < bestGain) bestGain = gain, bestV = v, bestDelta = delta;
            }
            if (bestV < 0) continue;
            t.Pixels[k] = static_cast<std::uint8_t>(bestV);
            gained += bestGain;
            const int kx = k % 8, ky = k / 8;
            for (int ry = std::max(0, ky - 4); ry <= std::min(Height - 1, ky + 4); ++ry) {
                const float wy = kernel2_[ry - ky + 4];
                for (int rx = std::max(0, kx - 4); rx <= std::min(7, kx + 4); ++rx)
                    field[ry * 8 + rx] += bestDelta * (wy * kernel2_[rx - kx + 4]);
            }
            changed = true;
        }
        if (!changed) break;
        changedAny = true;
    }
    // The same pixels keep the score they were judged at. Within the screen a thin cell's score
    // is the quadratic the gains were worked out on, so they are its change.
    if (!changedAny) return;
    if (Height == 8 || !interior_) {
        Judge(c, t);
        return;
    }
    bool exact = true;
    for (int k = 0; k < Pixels && exact; ++k) {
        const Vec e = colourJ_[c.Colours[t.Pixels[k]]] - targetJ_[k];
        exact = e.R == 0 && e.G == 0 && e.B == 0;
    }
    t.Score += gained - (exact && !t.Exact ? ExactBonus : 0.0f);
    t.Exact = exact;
    t.PullKept = false;
}

// The blur applied back to a window of blurred error: how much each of the cell's pixels pulls
// the window's squared error, per unit of change there.
template <int Height>
void Fitter<Height>::PullOf(const float (&blurred)[3][OutRows][OutSize],
                            float (&pull)[3][Height][8]) const {
    float kernel[5];  // a local copy, which the stores below cannot touch
    std::copy(kernel_, kernel_ + 5, kernel);
    for (int ch = 0; ch < 3; ++ch) {
        float across[OutRows][8] = {};
        for (int oy = 0; oy < OutRows; ++oy)
            for (int i = 0; i < 5; ++i)
                for (int x = 0; x < 8; ++x) across[oy][x] += blurred[ch][oy][x + i] * kernel[i];
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < 8; ++x) pull[ch][y][x] = 0;
            for (int i = 0; i < 5; ++i)
                for (int x = 0; x < 8; ++x) pull[ch][y][x] += across[y + i][x] * kernel[i];
        }
    }
}

// The cell's error in OkLab terms, shown minus source, pixel by pixel.
template <int Height>
void Fitter<Height>::ErrorOf(const CellChoice& c, const Trial& t,
                             float (&error)[3][Height][8]) const {
    for (int k = 0; k < Pixels; ++k) {
        const Vec e = colourJ_[c.Colours[t.Pixels[k]]] - targetJ_[k];
        error[0][k / 8][k % 8] = e.R, error[1][k / 8][k % 8] = e.G, error[2][k / 8][k % 8] = e.B;
    }
}

// The pull of the placed cells' error and the cell's own together. The own part is the blur
// applied twice, which within the cell does not depend on where the window ends.
template <int Height>
void Fitter<Height>::PullOfError(const float (&error)[3][Height][8],
                                 float (&pull)[3][Height][8]) const {
    for (int ch = 0; ch < 3; ++ch) {
        float across[Height][8] = {};
        for (int y = 0; y < Height; ++y)
            for (int from = 0; from < 8; ++from)
                for (int x = 0; x < 8; ++x)
                    across[y][x] += error[ch][y][from] * acrossTwice_[from][x];
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < 8; ++x) pull[ch][y][x] = fixedPull_[ch][y][x];
            for (int from = std::max(0, y - 4); from <= std::min(Height - 1, y + 4); ++from) {
                const float w = kernel2_[from - y + 4];
                for (int x = 0; x < 8; ++x) pull[ch][y][x] += across[from][x] * w;
            }
        }
    }
}

// Thin cells away from the screen's edges: the window's squared blurred error is that of the
// placed cells, plus the cell's error against the pull of both, |F|^2 + e . (2 G + M e) with
// G = fixedPull_ and M the blur applied twice, which asks for no blurring of the window. |F|^2 is
// the same for every trial of the cell and is left out.
template <int Height>
void Fitter<Height>::Judge(const CellChoice& c, Trial& t) const {
    t.PullKept = false;
    if (Height == 8 || !interior_) {
        Score(c, t);
        return;
    }
    float error[3][Height][8];
    auto& pull = t.Pull;
    ErrorOf(c, t, error);
    PullOfError(error, pull);
    t.PullKept = true;
    float penalty = 0;
    for (int k = 0; k < Pixels; ++k) penalty += colours_.Penalty[c.Colours[t.Pixels[k]]];
    float total = 0;
    bool exact = true;
    for (int ch = 0; ch < 3; ++ch) {
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < 8; ++x) {
                total += error[ch][y][x] * (fixedPull_[ch][y][x] + pull[ch][y][x]);
                exact = exact && error[ch][y][x] == 0;
            }
        }
    }
    t.Exact = exact;
    t.Score = total + penalty - (exact ? ExactBonus : 0.0f);
}

template <int Height>
void Fitter<Height>::Commit(const CellChoice& c, const Trial& t) {
    for (int k = 0; k < Pixels; ++k) {
        const int p = (y0_ + k / 8) * ScreenWidth + x0_ + k % 8;
        shownError_[p] = colours_.Linear[c.Colours[t.Pixels[k]]] - target_[p];
        placed_[p] = 1;
    }
    if constexpr (Height < 8) {
        std::array<Vec, Pixels> change;
        for (int k = 0; k < Pixels; ++k)
            change[k] = shownError_[(y0_ + k / 8) * ScreenWidth + x0_ + k % 8];
        SpreadIntoField(change);
    }
    if (settings_.Dither != DitherMethod::FloydSteinberg &&
        settings_.Dither != DitherMethod::CellAware)
        return;
    if (x0_ + 8 < ScreenWidth)
        for (int r = 0; r < Height; ++r)
            carried_[(y0_ + r) * ScreenWidth + x0_ + 8] += t.OutRight[r];
    if (y0_ + Height < ScreenHeight) {
        for (int i = 0; i < 10; ++i) {
            const int x = x0_ - 1 + i;
            if (x >= 0 && x < ScreenWidth)
                carried_[(y0_ + Height) * ScreenWidth + x] += t.OutBelow[i];
        }
    }
}

// The choices that look best for the block's 8 x 8 pixels as a whole, by the quick estimate's
// nearest colour to each 2 x 2 mean, in the block's own OkLab slope; in the choices' order.
template <int Height>
void Fitter<Height>::ListBlockChoices(int col, int blockRow) {
    const int bx = col * 8, by = blockRow * 8;
    constexpr int Means = 16;
    Vec means[Means], mean;
    for (int b = 0; b < Means; ++b) {
        const int p = (by + b / 4 * 2) * ScreenWidth + bx + b % 4 * 2;
        means[b] = (target_[p] + target_[p + 1] + target_[p + ScreenWidth] +
                    target_[p + ScreenWidth + 1]) *
                   0.25f;
        mean += means[b];
    }
    const Matrix3 slope = OkLabSlopeAt(mean * (1.0f / Means));
    for (Vec& m : means) m = slope * m;
    const std::size_t n = colours_.Linear.size();
    std::vector<std::array<float, Means>>& distance = blockDistance_;
    distance.resize(n);
    for (std::size_t c = 0; c < n; ++c) {
        const Vec shown = slope * colours_.Linear[c];
        for (int b = 0; b < Means; ++b) {
            const Vec d = means[b] - shown;
            distance[c][b] = Dot(d, d) + colours_.Penalty[c];
        }
    }
    const int count = static_cast<int>(choices_.size());
    for (int i = 0; i < count; ++i) {
        const CellChoice& c = choices_[i];
        const int last = c.Count - 1;
        const auto& d0 = distance[c.Colours[0]];
        const auto& d1 = distance[c.Colours[1]];
        const auto& d2 = distance[c.Colours[std::min(2, last)]];
        const auto& d3 = distance[c.Colours[std::min(3, last)]];
        float cost = 0;
        for (int b = 0; b < Means; ++b)
            cost += std::min(std::min(d0[b], d1[b]), std::min(d2[b], d3[b]));
        ranked_[i] = {cost, i};
    }
    std::nth_element(ranked_.begin(), ranked_.begin() + BlockShortlist, ranked_.begin() + count);
    shortlist_.resize(BlockShortlist);
    for (int i = 0; i < BlockShortlist; ++i) shortlist_[i] = ranked_[i].second;
    std::sort(shortlist_.begin(), shortlist_.end());
}

template <int Height>
void Fitter<Height>::FitCell(int col, int row, bool again, std::vector<CellFit>& fits) {
    const int count = static_cast<int>(choices_.size());
    const int cell = row * CellColumns + col;
    PrepareCell(col, row, again);
    int tries = 1;
    if (again) {
        const auto kept = hopeful_.begin() + row % (8 / Height) * trials_;
        tries = hopefulCount_[row % (8 / Height)];
        std::copy(kept, kept + tries, ranked_.begin());
    } else {
        // The trials_ best estimates, best first, kept sorted as they come: ties go by the
        // choices' order.
        // A thin cell of many choices weighs only its block's shortlist, unless it has so few
        // colours that some choice may show it exactly.
        const bool blockList = !shortlist_.empty() && samples_ > MostShown;
        if (screening_) ScreenChoices();
        const std::vector<int>& shortlist = screening_ ? screened_ : shortlist_;
        const bool shortlisted = blockList || screening_;
        const int candidates = shortlisted ? static_cast<int>(shortlist.size()) : count;
        int kept = 0;
        for (int n = 0; n < candidates; ++n) {
            const int i = shortlisted ? shortlist[n] : n;
            const std::pair<float, int> e{Estimate(choices_[i]), i};
            if (kept == trials_ && !(e < ranked_[kept - 1])) continue;
            int at = kept < trials_ ? kept++ : kept - 1;
            for (; at > 0 && e < ranked_[at - 1]; --at) ranked_[at] = ranked_[at - 1];
            ranked_[at] = e;
        }
        // Choices estimated far worse than the best are not worth a full trial.
        while (tries < trials_ &&
               ranked_[tries].first <= ranked_[0].first * HopefulRatio + HopefulMargin)
            ++tries;
        if constexpr (Height < 8) {
            std::copy(ranked_.begin(), ranked_.begin() + tries,
                      hopeful_.begin() + row % (8 / Height) * trials_);
            hopefulCount_[row % (8 / Height)] = tries;
            // The first pass only sketches the block for the cells above to see; the last one
            // weighs every hopeful choice.
            tries = std::min(tries, 2);
        }
    }
    for (int i = 0; i < tries; ++i) {
        const CellChoice& c = choices_[ranked_[i].second];
        Trial& t = tried_[i];
        switch (settings_.Dither) {
            case DitherMethod::None:
                RenderNearest(c, t);
                break;
            case DitherMethod::Ordered4:
            case DitherMethod::Ordered8:
                RenderOrdered(c, t);
                break;
            case DitherMethod::FloydSteinberg:
                RenderDiffused(c, true, t);
                break;
            case DitherMethod::CellAware:
                RenderDiffused(c, true, t);
                break;
        }
        Judge(c, t);
    }
    std::vector<int>& order = order_;
    for (int i = 0; i < tries; ++i) order[i] = i;
    SortByScore(order.data(), order.data() + tries);
    const bool sketch = Height < 8 && !again;
    if (settings_.Dither == DitherMethod::CellAware && !sketch) {
        const int refined = std::min(Height == 8 ? RefinedChoices : ThinRefinedChoices, tries);
        for (int i = 0; i < refined; ++i)
            if (!tried_[order[i]].Exact)
                Refine(choices_[ranked_[order[i]].second], tried_[order[i]]);
        SortByScore(order.data(), order.data() + refined);
    }
    const int best = order[0];
    Commit(choices_[ranked_[best].second], tried_[best]);
    CellFit& fit = fits[cell];
    fit.Choice = ranked_[best].second;
    std::copy(tried_[best].Pixels.begin(), tried_[best].Pixels.end(), fit.Pixels.begin());
}

// Stable, by score. There are a handful of trials, and the conversion sorts them for every cell,
// so an insertion sort in place rather than a merge sort's buffer.
template <int Height>
void Fitter<Height>::SortByScore(int* first, int* last) const {
    for (int* i = first + 1; i < last; ++i) {
        const int v = *i;
        int* j = i;
        for (; j > first && tried_[v].Score < tried_[*(j - 1)].Score; --j) *j = *(j - 1);
        *j = v;
    }
}

template <int Height>
std::vector<CellFit> Fitter<Height>::Run() {
    std::vector<CellFit> fits(AttributeCount(Height));
    const int count = static_cast<int>(choices_.size());
    trials_ = std::clamp(settings_.Trials, 1, count);
    ranked_.resize(count);
    tried_.resize(trials_);
    order_.resize(trials_);
    screening_ = count > ScreenFrom && settings_.Dither != DitherMethod::None && strength_ > 0 &&
                 std::all_of(choices_.begin(), choices_.end(),
                             [](const CellChoice& c) { return c.Count == 2; });
    if constexpr (Height == 8) {
        for (int row = 0; row < ScreenHeight / Height; ++row)
            for (int col = 0; col < CellColumns; ++col) FitCell(col, row, false, fits);
        return fits;
    }
    hopeful_.resize(std::size_t{8} * trials_);
    constexpr int Stack = 8 / Height;
    for (int blockRow = 0; blockRow < CellRows; ++blockRow) {
        for (int col = 0; col < CellColumns; ++col) {
            // What the block's own cells carry among themselves and out of it is redone on each
            // pass; what came in from before stays.
            const int bx = col * 8, by = blockRow * 8;
            std::array<Vec, 9 * 10> kept;
            const auto each = [&](auto&& f) {
                for (int y = by; y <= std::min(by + 8, ScreenHeight - 1); ++y)
                    for (int x = std::max(bx - 1, 0); x <= std::min(bx + 8, ScreenWidth - 1); ++x)
                        f(kept[(y - by) * 10 + x - bx + 1], carried_[y * ScreenWidth + x]);
            };
            each([](Vec& k, const Vec& c) { k = c; });
            if (Height < 4 && count > ShortlistFrom) ListBlockChoices(col, blockRow);
            for (int pass = 0; pass < JointPasses; ++pass) {
                if (pass > 0) each([](const Vec& k, Vec& c) { c = k; });
                for (int r = 0; r < Stack; ++r) FitCell(col, blockRow * Stack + r, pass > 0, fits);
            }
        }
    }
    return fits;
}

template <int Height>
std::vector<CellFit> RunFitter(const std::array<TColor, ScreenPixels>& source,
                               const ShownColours& colours, const std::vector<CellChoice>& choices,
                               const FitSettings& settings) {
    return Fitter<Height>(source, colours, choices, settings).Run();
}

}  // namespace

std::vector<CellFit> FitCells(const std::array<TColor, ScreenPixels>& source,
                              const ShownColours& colours, const std::vector<CellChoice>& choices,
                              const FitSettings& settings) {
    using Fit =
        std::vector<CellFit> (*)(const std::array<TColor, ScreenPixels>&, const ShownColours&,
                                 const std::vector<CellChoice>&, const FitSettings&);
    struct HeightFitter {
        int Height;
        Fit Run;
    };
    // Each cell height has a fitter of its own, sized at compile time like the 8 x 8 one.
    static constexpr HeightFitter Fitters[] = {
        {.Height = 1, .Run = RunFitter<1>},
        {.Height = 2, .Run = RunFitter<2>},
        {.Height = 4, .Run = RunFitter<4>},
        {.Height = 8, .Run = RunFitter<8>},
    };
    for (const HeightFitter& f : Fitters)
        if (f.Height == settings.CellHeight) return f.Run(source, colours, choices, settings);
    throw std::out_of_range("a cell height other than 1, 2, 4 or 8");
}

}  // namespace qm
