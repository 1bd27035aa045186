#pragma once
// The pictures of the output strips and the panels beside them: polarity,
// on/mute, route switches, link badges, pair-link buttons, the bridged-pair
// panels, the master level and delay-unit panels.
#include "resources/PictureTable.h"

#include <QPainter>

std::span<const PictureSpec> StripPictureTable();
// Panel backgrounds (a frame with the caption as its title) and route boxes
// (a tick while checked).
void PaintStripPicture(QPainter& p, const PictureSpec& picture);
