// Renders the About box, both progress dialogs and the editable label in
// both modes into PNG files, and one sheet with all of them, for a look at
// them side by side: lotqr_core_widgets_gallery <appDir> <outputDir>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "AsyncOperateType.h"
#include "QAboutDlg.h"
#include "TqLoLabelEdit.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustom.h"
#include "ZEVCustomWidget.h"
#include "lotqr/testsupport/Shots.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const QString appDir = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    lotqr::test::StartShots(appDir);

    QAboutDlg about;
    about.resize(520, 380);
    TqLoFileAccessProgressWidget transfer(1);
    transfer.SetMaximum(7);
    transfer.SetValue(3);
    TqLoProgressWidget operation;
    operation.Start(ASYNC_OP_SAVE_LOHEME);
    operation.SetProgress(42);

    ZEVCustomWidget strip;
    auto* column = new QVBoxLayout(&strip);
    auto* asLabel = new TqLoLabelEdit(&strip);
    asLabel->SetText(QStringLiteral("Inspection_Line_A"));
    asLabel->SetEditVisible(false);
    auto* asEdit = new TqLoLabelEdit(&strip);
    asEdit->SetText(QStringLiteral("Inspection_Line_A"));
    asEdit->SetFixedWidth(320);
    asEdit->SetEditVisible(true);
    column->addWidget(asLabel);
    column->addWidget(asEdit);
    strip.resize(360, 110);

    const QList<QPair<QString, QWidget*>> shots = {
        {QStringLiteral("about"), &about},       {QStringLiteral("transfer_progress"), &transfer},
        {QStringLiteral("operation_progress"), &operation}, {QStringLiteral("label_edit"), &strip}};
    for (const auto& shot : shots)
        shot.second->show();
    QTimer::singleShot(300, [&] {
        QList<QPixmap> pixmaps;
        int width = 0;
        int height = 0;
        for (const auto& shot : shots) {
            QPixmap pixmap = shot.second->grab();
            pixmap.save(out.filePath(shot.first + QStringLiteral(".png")));
            width += pixmap.width() + 20;
            height = qMax(height, pixmap.height());
            pixmaps << pixmap;
        }
        QPixmap sheet(width + 20, height + 40);
        sheet.fill(QColor(QStringLiteral("#1E2026")));
        QPainter painter(&sheet);
        int x = 20;
        for (const QPixmap& pixmap : pixmaps) {
            painter.drawPixmap(x, 20, pixmap);
            x += pixmap.width() + 20;
        }
        painter.end();
        sheet.save(out.filePath(QStringLiteral("sheet.png")));
        QApplication::quit();
    });
    return QApplication::exec();
}
