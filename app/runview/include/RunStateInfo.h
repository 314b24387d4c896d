#pragma once
#include <QtGlobal>

// What the multi-camera view hands over about a camera's run.
struct RunStateInfo {
    int flag = 0; // set: the cell is running and the record carries nothing
    qint64 totalNumber = 0;
    qint64 ngNumber = 0;
    char solutionName[59] = {};
};
