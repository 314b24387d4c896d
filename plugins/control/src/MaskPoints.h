#pragma once
// Paints the module masks of a frame's chunk list onto the frame picture.
#include <QMap>

#include "TqLoResultRecords.h"

class QPainter;

// Mask chunks are found by the mask chunk id of the layout entry (chunk id 3).
// Every mask of a module whose draw flag is true is decoded as a JPEG picture;
// each of its pixels brighter than mid-grey becomes a point at the same place
// on the frame. Modules missing from drawFlags are not drawn, nor is a mask
// larger than the painter's device.
void DrawMaskPoints(const QMap<int, bool>& drawFlags, const CHUNK_LIST* chunks, QPainter* painter);
