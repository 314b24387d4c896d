// Shows the library's look: a dialog with title bar and styled buttons, and
// a message box over it (--no-message leaves it out). With --screenshot FILE
// it grabs the screen and quits.
#include <QApplication>
#include <QGridLayout>
#include <QResource>
#include <QScreen>
#include <QTimer>

#include "ZEVCustom.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSwitchButton.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString appDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QResource::registerResource(appDir + QStringLiteral("/rcc/ZevWidgets_Default.rcc"));
    ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));
    ZEVCustom::setLanguage(1);

    ZEVCustomMainWindow window;
    window.cEnableDefualtShadow();
    window.cTitleBar()->cSetTitleText(QStringLiteral("Camera Settings"));
    window.cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::MinButton | ZEVCustomTitleBar::MaxButton |
                                          ZEVCustomTitleBar::CloseButton);
    auto* body = new ZEVCustomWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(24, 20, 24, 12);
    grid->setSpacing(12);
    auto* heading = new ZEVCustomLabel(QStringLiteral("Trigger"));
    heading->cSetFontSize(16);
    grid->addWidget(heading, 0, 0, 1, 3);
    auto* name = new ZEVCustomLabel(QStringLiteral("Source"));
    auto* source = new ZEVCustomLineEdit;
    source->setText(QStringLiteral("Camera.Trigger.Line0"));
    source->cSetEnableSearchButton(true);
    grid->addWidget(name, 1, 0);
    grid->addWidget(source, 1, 1, 1, 2);
    auto* modeLabel = new ZEVCustomLabel(QStringLiteral("Mode"));
    auto* mode = new ZEVCustomComboBox;
    mode->addItems({QStringLiteral("Continuous"), QStringLiteral("Software"), QStringLiteral("Hardware")});
    auto* sw = new ZEVCustomSwitchButton;
    sw->cSetButtonNames({QStringLiteral("Original"), QStringLiteral("Custom")});
    sw->setFixedSize(160, 28);
    grid->addWidget(modeLabel, 2, 0);
    grid->addWidget(mode, 2, 1);
    grid->addWidget(sw, 2, 2);
    auto* delayLabel = new ZEVCustomLabel(QStringLiteral("Delay (us)"));
    auto* delay = new ZEVCustomSliderSpinBox;
    delay->cSetRange(10, 100000);
    delay->cSetValue(38000);
    grid->addWidget(delayLabel, 3, 0);
    grid->addWidget(delay, 3, 1, 1, 2);
    auto* check = new ZEVCustomCheckBox(QStringLiteral("Save images on NG"));
    check->setChecked(true);
    grid->addWidget(check, 4, 1, 1, 2);
    grid->addWidget(new ZEVCustomLineWidget, 5, 0, 1, 3);
    const char* styles[] = {"LO_Btn_Gray_Main", "LO_Btn_Orangle_Main", "LO_Btn_Black_Sub",
                            "LO_Btn_Orangle_Sub", "LO_Btn_White_Sub", "Default"};
    for (int i = 0; i < 6; ++i) {
        auto* b = new ZEVCustomPushButton(QString::fromLatin1(styles[i]).remove(QStringLiteral("LO_Btn_")));
        b->cSetStyleSelector(QString::fromLatin1(styles[i]));
        b->setFixedSize(138, 36);
        if (i == 5)
            b->setEnabled(false);
        grid->addWidget(b, 6 + i / 3, i % 3);
    }
    window.cSetCentralWidget(body);
    window.resize(560, 440);
    window.move(40, 40);
    window.show();

    const QStringList args = app.arguments();
    const int shot = args.indexOf(QStringLiteral("--screenshot"));
    if (!args.contains(QStringLiteral("--no-message")))
        QTimer::singleShot(200, &window, [&window] {
            ZEVCustomMessageBox::ask(&window, QStringLiteral("Set the current image as base image?"),
                                     QStringLiteral("Prompt"), 3,
                                     QStringLiteral("The run stops while the image is set."));
        });
    if (shot >= 0 && shot + 1 < args.size()) {
        const QString file = args.at(shot + 1);
        QTimer::singleShot(1200, &app, [file] {
            QGuiApplication::primaryScreen()->grabWindow(0).save(file);
            QApplication::exit(0);
        });
    }
    return app.exec();
}
