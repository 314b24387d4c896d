#include "ZEVCustom.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTextStream>

#include <memory>

#include "LibraryTranslator.h"
#include "StylePaint.h"
#include "StyleStore.h"
#include "WidgetAgent.h"
#include "ZEVCustomModalHook.h"

namespace {

int g_language = 1;
QPointer<QWidget> g_mainDialog;
QString g_appliedQss;

zev::LibraryTranslator& translator()
{
    static zev::LibraryTranslator t;
    return t;
}

void applyGlobals(const zev::StyleStore& store)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    if (!store.qtStyle().isEmpty() && QStyleFactory::keys().contains(store.qtStyle(), Qt::CaseInsensitive))
        QApplication::setStyle(QStyleFactory::create(store.qtStyle()));

    const QMap<QString, QString> entries = store.palette();
    if (!entries.isEmpty()) {
        QPalette pal = QApplication::palette();
        const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            // "Role" for every group, "Disabled.Role" for one group.
            QString name = it.key();
            bool disabledOnly = false;
            if (name.startsWith(QLatin1String("Disabled."))) {
                disabledOnly = true;
                name = name.mid(9);
            }
            bool ok = false;
            const int role = roles.keyToValue(name.toLatin1().constData(), &ok);
            const QColor color = zev::parseColor(it.value());
            if (!ok || !color.isValid())
                continue;
            if (disabledOnly)
                pal.setColor(QPalette::Disabled, QPalette::ColorRole(role), color);
            else
                pal.setColor(QPalette::ColorRole(role), color);
        }
        QApplication::setPalette(pal);
    }
    if (store.fontPixelSize() > 0 || !store.fontFamily().isEmpty()) {
        QFont f = QApplication::font();
        if (!store.fontFamily().isEmpty())
            f.setFamily(store.fontFamily());
        if (store.fontPixelSize() > 0)
            f.setPixelSize(store.fontPixelSize());
        QApplication::setFont(f);
    }
    // Keep a sheet the program set itself; replace only what came from us.
    QString sheet = app->styleSheet();
    if (!g_appliedQss.isEmpty() && sheet.startsWith(g_appliedQss))
        sheet = sheet.mid(g_appliedQss.size());
    g_appliedQss = store.qss();
    app->setStyleSheet(g_appliedQss + sheet);
}

} // namespace

namespace ZEVCustom {

void setLanguage(int lang)
{
    const int value = lang == 0 ? 0 : 1;
    if (value == g_language)
        return;
    g_language = value;
    if (!QCoreApplication::instance())
        return;
    // Qt sends QEvent::LanguageChange to the application and every window.
    if (value == 0)
        QCoreApplication::installTranslator(&translator());
    else
        QCoreApplication::removeTranslator(&translator());
}

int language()
{
    return g_language;
}

bool addXmlPath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("ZevWidgets: cannot read style description %s", qPrintable(path));
        return false;
    }
    QString error;
    zev::StyleStore& store = zev::StyleStore::instance();
    if (!store.load(QString::fromUtf8(file.readAll()), &error)) {
        qWarning("ZevWidgets: style description %s rejected: %s", qPrintable(path), qPrintable(error));
        return false;
    }
    applyGlobals(store);
    zev::restyleAll();
    return true;
}

void clearXmlStyles()
{
    zev::StyleStore::instance().clear();
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QString sheet = app->styleSheet();
        if (!g_appliedQss.isEmpty() && sheet.startsWith(g_appliedQss))
            app->setStyleSheet(sheet.mid(g_appliedQss.size()));
    }
    g_appliedQss.clear();
    zev::restyleAll();
}

void setMainDialog(QWidget* dialog)
{
    g_mainDialog = dialog;
}

QWidget* mainDialog()
{
    return g_mainDialog;
}

QString globalFontFamily()
{
    return zev::StyleStore::instance().fontFamily();
}

QString readFileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString gradient2String(const QLinearGradient& gradient)
{
    QStringList stops;
    for (const QGradientStop& stop : gradient.stops())
        stops << QStringLiteral("stop:%1 %2").arg(stop.first).arg(zev::colorToString(stop.second));
    return QStringLiteral("qlineargradient(x1:%1, y1:%2, x2:%3, y2:%4, %5)")
        .arg(gradient.start().x())
        .arg(gradient.start().y())
        .arg(gradient.finalStop().x())
        .arg(gradient.finalStop().y())
        .arg(stops.join(QStringLiteral(", ")));
}

int lineEditTextRoom(QLineEdit* edit)
{
    edit->ensurePolished(); // the style sheet's font and paddings
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

void centerOver(QWidget* window, QWidget* owner)
{
    if (!owner)
        return;
    keepWindowPositionInStep(owner->window()); // a window moved unsaid centres wrong
    const QRect r = owner->window()->frameGeometry();
    window->move(r.center() - QPoint(window->width() / 2, window->height() / 2));
}

QString styleSheet(int kind)
{
    switch (kind) {
    case VerticalScrollBar:
        return QStringLiteral(
            "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
            "QScrollBar::handle:vertical { background: #4A4F58; border-radius: 4px; min-height: 24px; }"
            "QScrollBar::handle:vertical:hover { background: #5D636E; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
    case HorizontalScrollBar:
        return QStringLiteral(
            "QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }"
            "QScrollBar::handle:horizontal { background: #4A4F58; border-radius: 4px; min-width: 24px; }"
            "QScrollBar::handle:horizontal:hover { background: #5D636E; }"
            "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
            "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }");
    case ItemView:
        return QStringLiteral(
            "QAbstractItemView { background: #1F2227; color: #E1E3E6; border: 1px solid #3A3F47;"
            " selection-background-color: #ED7A13; selection-color: #FFFFFF; outline: none; }"
            "QHeaderView::section { background: #2B2F36; color: #C8CBD0; border: none;"
            " border-right: 1px solid #3A3F47; padding: 4px 6px; }");
    case ToolTip:
        return QStringLiteral("QToolTip { background: #2B2F36; color: #E1E3E6; border: 1px solid #4A4F58; }");
    case Table:
        // A light record table: white rows, a grey header, an orange selection.
        return QStringLiteral(
            "QTableView { background: #FFFFFF; alternate-background-color: #F7F8FA; color: #464B57;"
            " border: 1px solid #E1E3E6; gridline-color: transparent; outline: none;"
            " selection-background-color: #FDEBDC; selection-color: #464B57; }"
            "QTableView::item { border: none; padding: 0 6px; }"
            "QTableView::item:hover { background: #FEF3EA; color: #464B57; }"
            "QTableView::item:selected { background: #FDEBDC; color: #464B57; }"
            "QHeaderView::section { background: #F2F3F5; color: #464B57; border: none;"
            " border-bottom: 1px solid #E1E3E6; padding: 0 6px; }");
    default:
        return QString();
    }
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& fileName,
                        const QString& filter, const QString& defaultSuffix, const QStringList& extraFilters,
                        QString* selectedFilter)
{
    if (ZEVCustomModalHook* hook = ZEVCustomModalHook::active()) {
        ZEVCustomModalRecord r;
        r.kind = QStringLiteral("getSaveFileName");
        r.title = caption;
        r.text = fileName;
        r.detail = filter;
        const QString answer = hook->takeFileAnswer();
        r.answer = answer.isEmpty() ? 0 : 1;
        hook->record(r);
        if (selectedFilter && !answer.isEmpty())
            *selectedFilter = filter;
        return answer;
    }
    QFileDialog dialog(parent ? parent : mainDialog(), caption, dir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    if (!filter.isEmpty())
        filters << filter;
    filters << extraFilters;
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (ZEVCustomModalHook* hook = ZEVCustomModalHook::active()) {
        ZEVCustomModalRecord r;
        r.kind = QStringLiteral("getExistingDirectory");
        r.title = caption;
        r.text = dir;
        const QString answer = hook->takeFileAnswer();
        r.answer = answer.isEmpty() ? 0 : 1;
        hook->record(r);
        return answer;
    }
    return QFileDialog::getExistingDirectory(parent ? parent : mainDialog(), caption, dir,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

} // namespace ZEVCustom
