#pragma once
// The output page's own art: its backgrounds, the crossover list buttons, the
// EQ and bypass buttons, and the curve toggle panel.
#include "resources/PictureTable.h"

#include <QPainter>

void PaintPageBackground(QPainter& p, const PictureSpec& picture);
void PaintPanelBackground(QPainter& p, const PictureSpec& picture);
void PaintListButton(QPainter& p, const PictureSpec& picture);
void PaintTextButton(QPainter& p, const PictureSpec& picture);
// The output's name in a thin frame: grey on black, lighter grey under the
// pointer, and in the output's curve colour when checked.
void PaintCurveToggle(QPainter& p, const PictureSpec& picture);
