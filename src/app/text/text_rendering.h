#pragma once
#include <QImage>
#include <QString>

namespace qm::app {

// What the Text dialog draws: one line of text, black in an opaque white box whose top-left
// corner is at (X, Y), over a 256 x 192 backdrop.
struct TextLook {
    QString Text;
    QString Family;  // empty: the platform's default face
    int Points = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int X = 0;
    int Y = 0;
};

// A point is 96/72 pixels, the screen resolution the editor's sizes were chosen for.
int PixelSizeOfPoints(int points);

// Sizes are limited to this many points: larger ones only show the inside of one letter, and
// unlimited ones would overflow the pixel size.
constexpr int MaxTextPoints = 2000;

// Draws the text onto the backdrop without smoothing, so every pixel of a letter is pure black
// and every other pixel of the box pure white. A size below 1 point draws nothing.
void DrawTextLine(QImage& backdrop, const TextLook& look);

}  // namespace qm::app
