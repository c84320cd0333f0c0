#include "core/convert/ulaplus_palette.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/convert/oklab.h"
#include "core/render/picture_render.h"

namespace qm {

namespace {

constexpr int Tables = 4;
constexpr int Side = 8;                 // inks, and papers, in a table
constexpr int TableColours = 2 * Side;  // a table's colours before they are split
constexpr int GroupingRounds = 2;
constexpr int CentreSteps = 3;
constexpr int PairSteps = 4;

struct Lab {
    float L = 0, A = 0, B = 0;
    Lab& operator+=(const Lab& o) {
        L += o.L, A += o.A, B += o.B;
        return *this;
    }
    friend Lab operator*(Lab a, float k) { return {a.L * k, a.A * k, a.B * k}; }
};

float Distance(const Lab& a, const Lab& b) {
    const float l = a.L - b.L, x = a.A - b.A, y = a.B - b.B;
    return l * l + x * x + y * y;
}

Lab ToLab(TColor c) {
    const OkLab o = ToOkLab(ToLinear(c));
    return {o.L, o.A, o.B};
}

// A colour with the share of the cell's pixels it stands for.
struct Weighted {
    Lab Colour;
    float Weight = 0;
};

// A cell as the two colours it would show: two means of its pixels, the darker first.
struct CellColours {
    Weighted Dark, Light;
    Lab Mean;
};

CellColours SummariseCell(const std::array<Lab, 64>& pixels) {
    CellColours cell;
    for (const Lab& p : pixels) cell.Mean += p * (1.0f / 64);
    // Start from the pixel farthest from the mean and the one farthest from that.
    const auto farthestFrom = [&](const Lab& from) {
        int best = 0;
        for (int k = 1; k < 64; ++k)
            if (Distance(pixels[k], from) > Distance(pixels[best], from)) best = k;
        return pixels[best];
    };
    Lab a = farthestFrom(cell.Mean);
    Lab b = farthestFrom(a);
    float wa = 0, wb = 0;
    for (int step = 0; step < 4; ++step) {
        Lab sa, sb;
        wa = 0, wb = 0;
        for (const Lab& p : pixels) {
            if (Distance(p, a) <= Distance(p, b))
                sa += p, ++wa;
            else
                sb += p, ++wb;
        }
        if (wa > 0) a = sa * (1.0f / wa);
        if (wb > 0) b = sb * (1.0f / wb);
    }
    if (wb == 0) b = a;
    if (b.L < a.L) std::swap(a, b), std::swap(wa, wb);
    cell.Dark = {a, wa}, cell.Light = {b, wb};
    return cell;
}

int NearestOf(const std::vector<Lab>& centres, const Lab& colour) {
    int best = 0;
    float bestDistance = centres.empty() ? 0.0f : Distance(colour, centres[0]);
    for (std::size_t j = 1; j < centres.size(); ++j) {
        const float d = Distance(colour, centres[j]);
        if (d < bestDistance) bestDistance = d, best = static_cast<int>(j);
    }
    return best;
}

float NearestDistance(const std::vector<Lab>& centres, const Lab& colour) {
    float best = centres.empty() ? 0.0f : Distance(colour, centres[0]);
    for (std::size_t j = 1; j < centres.size(); ++j)
        best = std::min(best, Distance(colour, centres[j]));
    return best;
}

// Up to k centres for weighted points: the heaviest first, then each the point that adds most
// (weight times squared distance to its nearest centre), then Lloyd's steps. Fewer when fewer
// points differ.
std::vector<Lab> Centres(const std::vector<Weighted>& points, int k, int steps) {
    std::vector<Lab> centres;
    if (points.empty()) return centres;
    std::vector<float> nearest(points.size(), 0);
    int first = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].Weight > points[first].Weight) first = static_cast<int>(i);
    centres.push_back(points[first].Colour);
    for (std::size_t i = 0; i < points.size(); ++i)
        nearest[i] = Distance(points[i].Colour, centres[0]);
    while (static_cast<int>(centres.size()) < k) {
        int best = -1;
        float bestGain = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const float gain = points[i].Weight * nearest[i];
            if (gain > bestGain) bestGain = gain, best = static_cast<int>(i);
        }
        if (best < 0) break;
        centres.push_back(points[best].Colour);
        for (std::size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], Distance(points[i].Colour, centres.back()));
    }
    for (int step = 0; step < steps; ++step) {
        std::vector<Lab> sums(centres.size());
        std::vector<float> weights(centres.size(), 0);
        for (const Weighted& p : points) {
            const int c = NearestOf(centres, p.Colour);
            sums[c] += p.Colour * p.Weight, weights[c] += p.Weight;
        }
        for (std::size_t j = 0; j < centres.size(); ++j)
            if (weights[j] > 0) centres[j] = sums[j] * (1.0f / weights[j]);
    }
    return centres;
}

float CostIn(const CellColours& cell, const std::vector<Lab>& centres) {
    return cell.Dark.Weight * NearestDistance(centres, cell.Dark.Colour) +
           cell.Light.Weight * NearestDistance(centres, cell.Light.Colour);
}

std::vector<Weighted> ColoursOf(const std::vector<CellColours>& cells,
                                const std::vector<int>& group, int g) {
    std::vector<Weighted> points;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (group[c] != g) continue;
        points.push_back(cells[c].Dark);
        if (cells[c].Light.Weight > 0) points.push_back(cells[c].Light);
    }
    return points;
}

// A table's inks and papers, in OkLab, before they are made GRB332 colours.
struct Table {
    std::vector<Lab> Inks, Papers;
};

// Of the ways to put up to 8 of n colours on one side and the rest on the other, the one whose
// pairs most often fall across the sides: what each colour on the first side reaches, less the
// pairs within that side. The mask of the first side is taken as its low and its high byte, and
// each byte's subsets have their sums worked out once, so that a mask costs a few additions.
unsigned BestCut(const float (&together)[TableColours][TableColours], int n) {
    constexpr int Half = TableColours / 2;
    const int lowBits = std::min(n, Half), highBits = std::max(0, n - Half);
    // Per subset of a byte: its colours' reach, the pairs within it, and how many colours it has.
    struct Subsets {
        float Reach[1 << Half] = {}, Within[1 << Half] = {};
        int Count[1 << Half] = {};
    };
    const auto subsets = [&](int from, int bits, Subsets& out) {
        for (unsigned s = 1; s < (1u << bits); ++s) {
            const int a = std::countr_zero(s);
            const unsigned rest = s & (s - 1);
            float reach = 0, withRest = 0;
            for (int b = 0; b < n; ++b) reach += together[from + a][b];
            for (unsigned r = rest; r; r &= r - 1)
                withRest += together[from + a][from + std::countr_zero(r)];
            out.Reach[s] = out.Reach[rest] + reach;
            out.Within[s] = out.Within[rest] + 2 * withRest + together[from + a][from + a];
            out.Count[s] = out.Count[rest] + 1;
        }
    };
    Subsets low, high;
    subsets(0, lowBits, low);
    subsets(Half, highBits, high);
    unsigned bestMask = 0;
    float bestCut = -1;
    float across[1 << Half];  // pairs between a low subset and the high subset in hand
    for (unsigned hi = 0; hi < (1u << highBits); ++hi) {
        float withHigh[Half] = {};
        for (int a = 0; a < lowBits; ++a)
            for (unsigned r = hi; r; r &= r - 1)
                withHigh[a] += together[a][Half + std::countr_zero(r)];
        across[0] = 0;
        for (unsigned lo = 1; lo < (1u << lowBits); ++lo)
            across[lo] = across[lo & (lo - 1)] + withHigh[std::countr_zero(lo)];
        for (unsigned lo = 0; lo < (1u << lowBits); ++lo) {
            const int inks = low.Count[lo] + high.Count[hi];
            if (inks > Side || n - inks > Side) continue;
            const float cut = low.Reach[lo] + high.Reach[hi] -
                              (low.Within[lo] + high.Within[hi] + 2 * across[lo]);
            if (cut > bestCut) bestCut = cut, bestMask = lo | hi << Half;
        }
    }
    return bestMask;
}

// Splits a group's centres between inks and papers so that as much as possible of each cell's
// two colours fall on different sides: every split of up to 16 centres is tried.
Table SplitCentres(const std::vector<Lab>& centres, const std::vector<CellColours>& cells,
                   const std::vector<int>& group, int g) {
    const int n = static_cast<int>(centres.size());
    float together[TableColours][TableColours] = {};
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (group[c] != g || cells[c].Light.Weight == 0) continue;
        const int a = NearestOf(centres, cells[c].Dark.Colour);
        const int b = NearestOf(centres, cells[c].Light.Colour);
        const float w = std::min(cells[c].Dark.Weight, cells[c].Light.Weight);
        together[a][b] += w, together[b][a] += w;
    }
    const unsigned bestMask = BestCut(together, n);
    Table table;
    for (int a = 0; a < n; ++a)
        (bestMask >> a & 1 ? table.Inks : table.Papers).push_back(centres[a]);
    return table;
}

// Lloyd's steps over pairs: each cell's two colours go one to an ink and one to a paper,
// whichever way round costs less, and each entry moves to the mean of what it took.
void RefinePairs(Table& table, const std::vector<CellColours>& cells, const std::vector<int>& group,
                 int g) {
    if (table.Inks.empty()) table.Inks = table.Papers;
    if (table.Papers.empty()) table.Papers = table.Inks;
    for (int step = 0; step < PairSteps; ++step) {
        std::vector<Lab> inkSums(table.Inks.size()), paperSums(table.Papers.size());
        std::vector<float> inkWeights(table.Inks.size(), 0), paperWeights(table.Papers.size(), 0);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (group[c] != g) continue;
            const Weighted& d = cells[c].Dark;
            const Weighted& l = cells[c].Light;
            const float darkPaper = d.Weight * NearestDistance(table.Papers, d.Colour) +
                                    l.Weight * NearestDistance(table.Inks, l.Colour);
            const float darkInk = d.Weight * NearestDistance(table.Inks, d.Colour) +
                                  l.Weight * NearestDistance(table.Papers, l.Colour);
            const Weighted& toPaper = darkPaper <= darkInk ? d : l;
            const Weighted& toInk = darkPaper <= darkInk ? l : d;
            const int p = NearestOf(table.Papers, toPaper.Colour);
            const int i = NearestOf(table.Inks, toInk.Colour);
            paperSums[p] += toPaper.Colour * toPaper.Weight, paperWeights[p] += toPaper.Weight;
            inkSums[i] += toInk.Colour * toInk.Weight, inkWeights[i] += toInk.Weight;
        }
        for (std::size_t j = 0; j < table.Papers.size(); ++j)
            if (paperWeights[j] > 0) table.Papers[j] = paperSums[j] * (1.0f / paperWeights[j]);
        for (std::size_t j = 0; j < table.Inks.size(); ++j)
            if (inkWeights[j] > 0) table.Inks[j] = inkSums[j] * (1.0f / inkWeights[j]);
    }
}

std::uint8_t NearestGrb(const Lab& colour, const std::array<Lab, 256>& grb) {
    int best = 0;
    for (int i = 1; i < 256; ++i)
        if (Distance(colour, grb[i]) < Distance(colour, grb[best])) best = i;
    return static_cast<std::uint8_t>(best);
}

// Groups by the cells' mean colours.
std::vector<int> GroupsByMeans(const std::vector<CellColours>& cells) {
    std::vector<Weighted> means;
    for (const CellColours& c : cells) means.push_back({c.Mean, 1.0f});
    const std::vector<Lab> starts = Centres(means, Tables, CentreSteps);
    std::vector<int> group(cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c) group[c] = NearestOf(starts, cells[c].Mean);
    return group;
}

// Groups by the colours cells show together: the picture's colours are gathered into 64, and
// each table's 16 grown from the most used one by the colours most often paired with those it
// holds (the nearest one where none is paired), so that a cell's two colours share a table.
std::vector<int> GroupsBySharedColours(const std::vector<CellColours>& cells) {
    constexpr int Gathered = Tables * TableColours;
    std::vector<Weighted> points;
    for (const CellColours& c : cells) {
        points.push_back(c.Dark);
        if (c.Light.Weight > 0) points.push_back(c.Light);
    }
    const std::vector<Lab> colours = Centres(points, Gathered, CentreSteps);
    const int n = static_cast<int>(colours.size());
    std::vector<float> paired(n * n, 0.0f), used(n, 0.0f);
    for (const CellColours& c : cells) {
        const int a = NearestOf(colours, c.Dark.Colour);
        const int b = c.Light.Weight > 0 ? NearestOf(colours, c.Light.Colour) : a;
        used[a] += c.Dark.Weight, used[b] += c.Light.Weight;
        paired[a * n + b] += 1, paired[b * n + a] += 1;
    }
    std::vector<int> table(n, -1);
    std::vector<std::vector<Lab>> held(Tables);
    for (int g = 0; g < Tables; ++g) {
        int seed = -1;
        for (int i = 0; i < n; ++i)
            if (table[i] < 0 && (seed < 0 || used[i] > used[seed])) seed = i;
        if (seed < 0) break;
        std::vector<float> link(n, 0.0f);
        for (int i = seed; static_cast<int>(held[g].size()) < TableColours;) {
            table[i] = g, held[g].push_back(colours[i]);
            for (int j = 0; j < n; ++j) link[j] += paired[i * n + j];
            i = -1;
            for (int j = 0; j < n; ++j) {
                if (table[j] >= 0) continue;
                const bool closer = i < 0 || link[j] > link[i] ||
                                    (link[j] == link[i] && Distance(colours[j], colours[seed]) <
                                                               Distance(colours[i], colours[seed]));
                if (closer) i = j;
            }
            if (i < 0) break;
        }
    }
    std::vector<int> group(cells.size(), 0);
    for (std::size_t c = 0; c < cells.size(); ++c)
        for (int g = 1; g < Tables; ++g)
            if (!held[g].empty() && CostIn(cells[c], held[g]) < CostIn(cells[c], held[group[c]]))
                group[c] = g;
    return group;
}

// Rounds of: each group's colours follow its cells, then each cell moves to the group whose
// colours show its two best. Returns what is left: the cells' weighted squared distances.
float Refine(const std::vector<CellColours>& cells, std::vector<int>& group) {
    std::vector<std::vector<Lab>> centres(Tables);
    for (int round = 0; round < GroupingRounds; ++round) {
        for (int g = 0; g < Tables; ++g)
            centres[g] = Centres(ColoursOf(cells, group, g), TableColours, CentreSteps);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            int best = group[c];
            float bestCost = CostIn(cells[c], centres[best]);
            for (int g = 0; g < Tables; ++g) {
                if (g == group[c] || centres[g].empty()) continue;
                const float cost = CostIn(cells[c], centres[g]);
                if (cost < bestCost) bestCost = cost, best = g;
            }
            group[c] = best;
        }
    }
    float left = 0;
    for (int g = 0; g < Tables; ++g)
        centres[g] = Centres(ColoursOf(cells, group, g), TableColours, CentreSteps);
    for (std::size_t c = 0; c < cells.size(); ++c) left += CostIn(cells[c], centres[group[c]]);
    return left;
}

}  // namespace

std::array<std::uint8_t, 64> ChooseUlaPlusPalette(const std::array<TColor, ScreenPixels>& picture) {
    std::vector<CellColours> cells(CellCount);
    for (int cell = 0; cell < CellCount; ++cell) {
        std::array<Lab, 64> pixels;
        const int x0 = cell % CellColumns * 8, y0 = cell / CellColumns * 8;
        for (int k = 0; k < 64; ++k)
            pixels[k] = ToLab(picture[(y0 + k / 8) * ScreenWidth + x0 + k % 8]);
        cells[cell] = SummariseCell(pixels);
    }

    // Two ways to start, each then refined; the one whose tables show the cells' colours better
    // is kept.
    std::vector<int> group = GroupsByMeans(cells);
    const float byMeans = Refine(cells, group);
    std::vector<int> other = GroupsBySharedColours(cells);
    if (Refine(cells, other) < byMeans) group = std::move(other);

    std::array<Lab, 256> grb;
    for (int i = 0; i < 256; ++i) grb[i] = ToLab(UlaPlusColour(static_cast<std::uint8_t>(i)));
    std::array<std::uint8_t, 64> palette{};
    for (int g = 0; g < Tables; ++g) {
        const std::vector<Lab> own = Centres(ColoursOf(cells, group, g), TableColours, CentreSteps);
        if (own.empty()) continue;  // no cell chose the table: its entries stay black
        Table table = SplitCentres(own, cells, group, g);
        RefinePairs(table, cells, group, g);
        // Entries a table does not need repeat its first, so that no cell is drawn to them.
        for (int e = 0; e < Side; ++e) {
            const auto& inks = table.Inks;
            const auto& papers = table.Papers;
            palette[g * 16 + e] = NearestGrb(inks[e < int(inks.size()) ? e : 0], grb);
            palette[g * 16 + Side + e] = NearestGrb(papers[e < int(papers.size()) ? e : 0], grb);
        }
    }
    return palette;
}

}  // namespace qm
