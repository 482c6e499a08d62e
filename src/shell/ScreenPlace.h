#pragma once

#include <QRect>

// Where a window of `rect` (a restored place, a size asked for) is shown
// whole: on the screen that holds most of it, else on the primary screen,
// shrunk to that screen's free area where it is larger and moved inside it.
// A window that reached below the screen keeps its title bar in sight but
// not its bottom edge, and the user could not take hold of it to shrink it.
QRect OntoScreen(QRect rect);
