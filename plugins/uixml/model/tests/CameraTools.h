#pragma once
// The simulated camera's tools for chain tests of the UI-XML road: which
// kinds it offers, a module of a kind made current, and a plain node filled
// the way a panel's read fills it.
#include <QImage>
#include <QSize>
#include <QStringList>

#include "TqLoResultRecords.h"

class TqLoControlInterface;

namespace TqLoParseUIXml {
class Node;
}

namespace uixmltest {

// Every kind the camera describes: the ability lists' and "baseimage".
QStringList CameraToolKinds(TqLoControlInterface* control);
// The scheme's module of the kind (added when there is none), made current.
bool SelectTool(TqLoControlInterface* control, const QString& kind);
// The typed getter of a plain node, then its device record; true for the
// other node types, which a plain read leaves alone.
bool FillFromCamera(TqLoControlInterface* control, TqLoParseUIXml::Node* node);

// Eight bright squares of 20 x 20 in a row on a dark 400 x 200 picture, at
// x = 20, 65, ..., 335 and y = 90: a picture to count blobs on.
QImage BlobSquares();
// What the next single run gives: the blob count of the module (-1 when no
// result came), its whole result and the frame's size.
struct RunOutcome {
    int blobs = -1;
    MODULE_RESULT module;
    QSize frame;
};
RunOutcome NextRun(TqLoControlInterface* control, int blobModuleId);

} // namespace uixmltest
