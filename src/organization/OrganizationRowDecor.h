#pragma once

class QWidget;

// What the ranked organisation rows share: the medal of the first three
// rows and the strip of "img_side" tiles under a row's card.
class OrganizationRowDecor
{
public:
    // Rows 0, 1 and 2 show "ico_gold", "ico_silver" and "ico_copper",
    // 27 × 45 points at (cell width − 50, 0); other rows show none. The
    // medal follows the cell's width.
    static void showMedal(QWidget *cell, int row);
    // Tiles of half the picture's size, edge to edge from x 0 until the
    // screen width is covered, their top at `top`.
    static void addSideTiles(QWidget *cell, int top);
};
