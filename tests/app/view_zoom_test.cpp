#include "app/views/view_zoom.h"

#include <gtest/gtest.h>

using namespace qm::app;

namespace {

TEST(ViewZoomTest, AnyValueIsClampedToOneTo16) {
    const struct {
        int asked, kept;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {8, 8}, {15, 15}, {16, 16}, {17, 16}, {1000, 16}};
    for (const auto& c : cases) {
        ViewZoom set;
        set.set(c.asked);
        EXPECT_EQ(set.value(), c.kept) << c.asked;
        EXPECT_EQ(ViewZoom(c.asked).value(), c.kept) << c.asked;
    }
    EXPECT_EQ(ViewZoom().value(), 8);
}

TEST(ViewZoomTest, ViewPixelsBecomePicturePixels) {
    const struct {
        int zoom;
        QPoint view, picture;
    } cases[] = {
        {8, {0, 0}, {0, 0}},           {8, {7, 15}, {0, 1}},    {8, {8, 16}, {1, 2}},
        {8, {2047, 1535}, {255, 191}}, {1, {37, 21}, {37, 21}}, {3, {8, 9}, {2, 3}},
        {16, {4095, 0}, {255, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewZoom(c.zoom).toPicture(c.view), c.picture)
            << c.zoom << ": " << c.view.x() << ',' << c.view.y();
}

// A pointer dragged less than one picture pixel left of or above the view still falls on
// column or row 0, as strokes over the edge have always drawn; further out it is off the
// picture.
TEST(ViewZoomTest, PointersJustOutsideTheViewFallOnTheEdgeRowAndColumn) {
    const struct {
        int zoom;
        QPoint view, picture;
    } cases[] = {
        {8, {-1, -1}, {0, 0}},     {8, {-7, -3}, {0, 0}},      {8, {-8, -9}, {-1, -1}},
        {8, {-20, -16}, {-2, -2}}, {1, {-1, 0}, {-1, 0}},      {3, {-2, -3}, {0, -1}},
        {16, {-15, 5}, {0, 0}},    {16, {-16, -17}, {-1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewZoom(c.zoom).toPicture(c.view), c.picture)
            << c.zoom << ": " << c.view.x() << ',' << c.view.y();
}

TEST(ViewZoomTest, PicturePixelsStartAtTheirViewPixel) {
    for (int zoom = 1; zoom <= 16; ++zoom) {
        const ViewZoom z(zoom);
        for (int p : {0, 1, 100, 255}) {
            EXPECT_EQ(z.toView(p), p * zoom);
            EXPECT_EQ(z.toPicture(QPoint(z.toView(p), z.toView(p) + zoom - 1)), QPoint(p, p))
                << zoom << ' ' << p;
        }
    }
}

// The largest zoom whose whole picture fits the room; 1 where not even that fits, 16 at most.
TEST(ViewZoomTest, FitTakesTheLargestZoomThatShowsTheWholePicture) {
    const struct {
        QSize room;
        int zoom;
    } cases[] = {
        {{256, 192}, 1},  {{511, 383}, 1},   {{512, 384}, 2},    {{512, 383}, 1},
        {{1075, 710}, 3}, {{2048, 1536}, 8}, {{2047, 1536}, 7},  {{3000, 1000}, 5},
        {{100, 100}, 1},  {{0, 0}, 1},       {{8000, 8000}, 16}, {{4352, 3264}, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitZoom(c.room), c.zoom) << c.room.width() << 'x' << c.room.height();
}

}  // namespace
