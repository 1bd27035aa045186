#pragma once
// The program's own art: each picture drawn from its row of the picture table
// in the program's palette (dark grey ground, the output colours, white and
// grey text), every state distinguishable.
#include "resources/PictureTable.h"

#include <QImage>
#include <QLine>
#include <QRect>

#include <vector>

QImage PaintPicture(const PictureSpec& picture);

// Where a vertical track's scale mark is drawn: its ticks left and right of
// the groove and its label, right-aligned left of the ticks. Labels too close
// to the one below them move up so that no two overlap.
struct ScaleMarkPlace {
    QLine leftTick;
    QLine rightTick;
    QRect label;
};
std::vector<ScaleMarkPlace> PlaceScaleMarks(const PictureSpec& track);
