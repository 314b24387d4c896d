#pragma once
// Library-wide services of the widget library: language, style descriptions,
// the main dialog, file dialogs and small style helpers.
#include <QLinearGradient>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace ZEVCustom {

// Item status every per-state style value is stored for.
enum ItemStatus { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3, ItemStatusCount = 4 };

// Style numbers shared by the editors of the parameter panels.
enum CommonStyleSelector { CommonStyle0 = 0, CommonStyle1 = 1, CommonStyle2 = 2 };

// Border edges and corners addressed by the border setters; All sets every one.
enum BorderEdge { EdgeLeft = 0, EdgeTop = 1, EdgeRight = 2, EdgeBottom = 3, EdgeAll = 4 };
enum BorderCorner { CornerTopLeft = 0, CornerTopRight = 1, CornerBottomLeft = 2, CornerBottomRight = 3, CornerAll = 4 };

// 0 Chinese, 1 English. Changing it installs or removes the library's own
// translations, so Qt delivers QEvent::LanguageChange to every widget.
void setLanguage(int language);
int language();

// Loads an XML style description (see resources/Client/QSS/CustomStyleSheet_LO.xml
// for the format); later descriptions override earlier ones. Returns false
// when the file is missing or malformed; the styles loaded so far stay.
bool addXmlPath(const QString& path);
// Drops every loaded description (tests).
void clearXmlStyles();

void setMainDialog(QWidget* dialog);
QWidget* mainDialog();

QString globalFontFamily();
// Text of a file or resource as UTF-8; empty when it cannot be read.
QString readFileContent(const QString& path);
// A gradient as a style value, e.g. for cSetBackgroundColor.
QString gradient2String(const QLinearGradient& gradient);

// The pixels a line edit's text has at its size and style: inside the frame
// and paddings, less its text margins and the two pixels it keeps on either
// side. A longer text (or hint) is cut.
int lineEditTextRoom(QLineEdit* edit);

// Centres a window over the window of its owner (nothing without one).
void centerOver(QWidget* window, QWidget* owner);
// Where the window system has a top-level window's client area on the
// screen; nothing where it cannot say (no X11 display, a window not made).
std::optional<QPoint> windowSystemPosition(const QWidget* window);
// Gives Qt the window system's place of a shown, unmaximised window where
// the two differ; true when the window moved. Under X11 a window manager
// may take a new window into a frame that still stands at the screen's
// corner and move the frame without telling the window: Qt then keeps the
// corner, and what it places by the window (a combo box's list, a message
// centred over it) opens off by the window's own offset. The library's
// dialogs ask when they are exposed and activated, its combo boxes before
// they open their list, and centerOver before it centres.
bool keepWindowPositionInStep(QWidget* window);
// Replaces how the window system is asked (tests); an empty one restores it.
using WindowPositionQuery = std::function<std::optional<QPoint>(const QWidget* window)>;
void setWindowPositionQuery(WindowPositionQuery query);

// Predefined style sheet texts by kind.
enum StyleSheetKind { VerticalScrollBar = 0, HorizontalScrollBar = 1, ItemView = 2, ToolTip = 3, Table = 9 };
QString styleSheet(int kind);

// Modal file dialogs; an empty text when cancelled.
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                        const QString& fileName, const QString& filter, const QString& defaultSuffix,
                        const QStringList& extraFilters = QStringList(), QString* selectedFilter = nullptr);
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir = QString());

} // namespace ZEVCustom
