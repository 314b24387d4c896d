// Helper of WindowPositionTest (not a test itself): on an X11 display, shows
// a library dialog at the place given on the command line, lets it settle
// once exposed, and prints where Qt has it ("x y" of its client area's
// top-left on the screen), then quits.
//   zevwidgets_place_probe X Y
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWindow>

#include "ZEVCustomMainWindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    ZEVCustomMainWindow dialog;
    dialog.setFixedSize(320, 200);
    dialog.move(args.at(1).toInt(), args.at(2).toInt());
    dialog.show();
    QElapsedTimer waited;
    waited.start();
    while (!(dialog.windowHandle() && dialog.windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
        return 3;
    // What follows the exposure (a configure notice, an answer to a move)
    // comes in meanwhile.
    waited.restart();
    while (waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QPoint at = dialog.mapToGlobal(QPoint(0, 0));
    QTextStream(stdout) << at.x() << ' ' << at.y() << Qt::endl;
    return 0;
}
