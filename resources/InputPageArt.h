#pragma once
// The input pages' own art: the mixer's background with its column labels,
// the strip backgrounds with the rows of one input source lit, the
// bridged-pair panel's background and the advanced settings backgrounds.
#include "resources/PictureTable.h"

#include <QPainter>

void PaintInputPagePicture(QPainter& p, const PictureSpec& picture);
