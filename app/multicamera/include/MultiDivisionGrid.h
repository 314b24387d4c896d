#pragma once
// The grid of a window division of the multi-camera view: 1, 2, 4, 6 or 9
// cells as rows and columns; any other count is one cell.

struct MultiDivisionGrid {
    int rows;
    int columns;
};

inline MultiDivisionGrid MultiDivisionGridOf(int count)
{
    switch (count) {
    case 2: return {1, 2};
    case 4: return {2, 2};
    case 6: return {2, 3};
    case 9: return {3, 3};
    default: return {1, 1};
    }
}
