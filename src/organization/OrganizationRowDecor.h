#pragma once

class QRect;
class QWidget;

namespace platform {
class Label;
}

// What the ranked organisation rows share: the medal of the first three
// rows and the strip of "img_side" tiles under a row's card.
class OrganizationRowDecor
{
public:
    // Rows 0, 1 and 2 show "ico_gold", "ico_silver" and "ico_copper",
    // 27 × 45 points at (cell width − 50, 0); other rows show none. The
    // medal follows the cell's width.
    static void showMedal(QWidget *cell, int row);
    // Where a row's medal starts.
    static int medalLeft(const QWidget *cell);
    // Where a ranked row's texts end: clear of the medal column, on every
    // row (with a medal or not), so that the columns line up.
    static int textRightEdge(const QWidget *cell);
    // The count after a name ("(5门店)", "(3人)"): 10 points after the
    // name's text as drawn (a name cut short ends at its ellipsis), at
    // `countY`.
    // The name label gives way (narrower than `nameFrame`, its text cut
    // short) so that the whole count ends by `rightEdge`.
    static void placeCountAfterName(platform::Label *name, const QRect &nameFrame, platform::Label *count,
                                    int countY, int rightEdge);
    // Tiles of half the picture's size, edge to edge from x 0 until the
    // screen width is covered, their top at `top` (one strip view draws them).
    static void addSideTiles(QWidget *cell, int top);
};
