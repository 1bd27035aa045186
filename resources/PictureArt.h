#pragma once
// The program's own art: each picture drawn from its row of the picture table
// in the program's palette (dark grey ground, the output colours, white and
// grey text), every state distinguishable.
#include "resources/PictureTable.h"

#include <QImage>

QImage PaintPicture(const PictureSpec& picture);
