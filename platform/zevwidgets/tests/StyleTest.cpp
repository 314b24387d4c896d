// Style values by item status, the XML style description and the language switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QDebug>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QLabel>
#include <QTemporaryFile>

#include <functional>
#include <utility>
#include <vector>

#include "ZEVCustom.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomTableWidget.h"
#include "ZEVCustomTextEdit.h"
#include "ZEVCustomTreeWidget.h"
#include "ZEVCustomWidget.h"
#include "lotqr/testsupport/PoolWaitProbe.h"

namespace {

QColor centre(QWidget& w)
{
    const QImage img = w.grab().toImage();
    return img.pixelColor(img.width() / 2, img.height() / 2);
}

QColor corner(QWidget& w)
{
    return w.grab().toImage().pixelColor(0, 0);
}

bool loadXml(const QByteArray& xml)
{
    QTemporaryFile file;
    if (!file.open())
        return false;
    file.write(xml);
    file.flush();
    return ZEVCustom::addXmlPath(file.fileName());
}

// Every library widget kind, by the class name its style is described under;
// "generatedSheet": drawn through a style sheet the library makes for it;
// "describedValues": it takes font, colours and the like from the description
// (the tree only follows the sheets that select it).
struct LibraryKind {
    const char* className;
    std::function<QWidget*(QWidget*)> make;
    bool generatedSheet;
    bool describedValues = true;
};

const LibraryKind kLibraryKinds[] = {
    {"ZEVCustomLabel", [](QWidget* p) { return new ZEVCustomLabel(QStringLiteral("l"), p); }, false},
    {"ZEVCustomPushButton", [](QWidget* p) { return new ZEVCustomPushButton(QStringLiteral("b"), p); }, false},
    {"ZEVCustomWidget", [](QWidget* p) { return new ZEVCustomWidget(p); }, false},
    {"ZEVCustomMainWindow", [](QWidget* p) { return new ZEVCustomMainWindow(p); }, false},
    {"ZEVCustomTreeWidget", [](QWidget* p) { return new ZEVCustomTreeWidget(p); }, false, false},
    {"ZEVCustomLineEdit", [](QWidget* p) { return new ZEVCustomLineEdit(p); }, true},
    {"ZEVCustomComboBox", [](QWidget* p) { return new ZEVCustomComboBox(p); }, true},
    {"ZEVCustomCheckBox", [](QWidget* p) { return new ZEVCustomCheckBox(QStringLiteral("c"), p); }, true},
    {"ZEVCustomRadioButton", [](QWidget* p) { return new ZEVCustomRadioButton(QStringLiteral("r"), p); }, true},
    {"ZEVCustomSpinBox", [](QWidget* p) { return new ZEVCustomSpinBox(p); }, true},
    {"ZEVCustomDoubleSpinBox", [](QWidget* p) { return new ZEVCustomDoubleSpinBox(p); }, true},
    {"ZEVCustomTextEdit", [](QWidget* p) { return new ZEVCustomTextEdit(p); }, true},
    {"ZEVCustomListWidget", [](QWidget* p) { return new ZEVCustomListWidget(p); }, true},
    {"ZEVCustomTableWidget", [](QWidget* p) { return new ZEVCustomTableWidget(p); }, true},
    {"ZEVCustomMenu", [](QWidget* p) { return new ZEVCustomMenu(p); }, true},
};

class StyleTest : public ::testing::Test
{
protected:
    void TearDown() override { ZEVCustom::clearXmlStyles(); }
};

// Background and border follow the widget's item status when it is painted.
TEST_F(StyleTest, PerStatusBackgroundIsPainted)
{
    ZEVCustomPushButton button;
    button.resize(80, 30);
    button.cSetBackgroundColor(QStringLiteral("#102030"), 0);
    button.cSetBackgroundColor(QStringLiteral("#A01010"), 2);
    button.cSetBackgroundColor(QStringLiteral("#808080"), 3);
    EXPECT_EQ(centre(button), QColor("#102030"));
    button.setDown(true);
    EXPECT_EQ(centre(button), QColor("#A01010"));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(centre(button), QColor("#808080"));
}

TEST_F(StyleTest, StatusWithoutValueFallsBackToNormal)
{
    ZEVCustomWidget panel;
    panel.cSetBackgroundColor(QStringLiteral("#336699"), 0);
    EXPECT_EQ(panel.cAttributeValue(QStringLiteral("BackgroundColor"), 1), QStringLiteral("#336699"));
    EXPECT_EQ(panel.cAttributeValue(QStringLiteral("BackgroundColor"), 3), QStringLiteral("#336699"));
    panel.setEnabled(false);
    panel.resize(20, 20);
    EXPECT_EQ(centre(panel), QColor("#336699"));
}

TEST_F(StyleTest, BorderAndGradientArePainted)
{
    ZEVCustomWidget panel;
    panel.resize(40, 40);
    QLinearGradient g(0, 0, 1, 0);
    g.setColorAt(0, QColor("#000000"));
    g.setColorAt(1, QColor("#FFFFFF"));
    panel.cSetBackgroundColor(ZEVCustom::gradient2String(g));
    panel.cSetBorderWidth(2);
    panel.cSetBorderColor(QStringLiteral("#00FF00"));
    EXPECT_EQ(corner(panel), QColor("#00FF00"));
    const QImage img = panel.grab().toImage();
    EXPECT_LT(img.pixelColor(5, 20).red(), img.pixelColor(34, 20).red());
}

// Each edge's own width and colour; the keys are built once for every paint.
TEST_F(StyleTest, EachEdgeIsPaintedWithItsOwnWidthAndColour)
{
    ZEVCustomWidget panel;
    panel.resize(40, 40);
    panel.cSetBackgroundColor(QStringLiteral("#000000"));
    const char* colours[] = {"#FF0000", "#00FF00", "#0000FF", "#FFFF00"};
    for (int edge = ZEVCustom::EdgeLeft; edge <= ZEVCustom::EdgeBottom; ++edge) {
        panel.cSetBorderWidth(edge == ZEVCustom::EdgeTop ? 0 : 3, edge);
        panel.cSetBorderColor(QString::fromLatin1(colours[edge]), edge);
    }
    for (int pass = 0; pass < 2; ++pass) {
        const QImage img = panel.grab().toImage();
        EXPECT_EQ(img.pixelColor(1, 20), QColor("#FF0000")) << pass;
        EXPECT_EQ(img.pixelColor(20, 1), QColor("#000000")) << "no top edge, pass " << pass;
        EXPECT_EQ(img.pixelColor(38, 20), QColor("#0000FF")) << pass;
        EXPECT_EQ(img.pixelColor(20, 38), QColor("#FFFF00")) << pass;
    }
}

// A built-in picture is drawn the same with every paint, found again by its
// path; a status without one draws none.
TEST_F(StyleTest, BuiltInBackgroundPictureIsPaintedEachTime)
{
    const QString path = QStringLiteral(":/ZevWidgets/btn/shut-down.png");
    ZEVCustomWidget plain;
    plain.resize(24, 24);
    plain.cSetBackgroundColor(QStringLiteral("#808080"));
    ZEVCustomWidget pictured;
    pictured.resize(24, 24);
    pictured.cSetBackgroundColor(QStringLiteral("#808080"));
    pictured.cSetBackgroundImage(path);
    QImage expected(24, 24, QImage::Format_ARGB32_Premultiplied);
    expected.fill(QColor("#808080"));
    {
        QPainter painter(&expected);
        painter.drawPixmap(QRect(0, 0, 24, 24), QPixmap(path));
    }
    const QImage first = pictured.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_NE(first, plain.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(first, expected);
    EXPECT_EQ(pictured.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), first);
}

// A large background picture is read and converted for its pixmap on Qt's
// pool: split over the pool from the GUI thread, a part's late release wrote
// into the GUI thread's stack.
TEST_F(StyleTest, LargeBackgroundPictureIsReadWithoutWaitingOnThePool)
{
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt converts large images without its pool";
    QTemporaryFile file(QStringLiteral("XXXXXX.png"));
    ASSERT_TRUE(file.open());
    QImage picture(800, 600, QImage::Format_ARGB32);
    picture.fill(QColor(200, 100, 50));
    ASSERT_TRUE(picture.save(file.fileName()));
    ZEVCustomWidget pictured;
    pictured.resize(80, 60);
    pictured.cSetBackgroundImage(file.fileName());
    lotqr::test::ResetPoolWaits();
    const QImage shown = pictured.grab().toImage();
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside());
    EXPECT_EQ(shown.pixelColor(40, 30), QColor(200, 100, 50));
}

TEST_F(StyleTest, ColourTextsAreParsed)
{
    ZEVCustomWidget panel;
    panel.resize(10, 10);
    const struct { const char* text; QColor expected; } cases[] = {
        {"#4D979797", QColor(0x97, 0x97, 0x97, 0x4D)},
        {"rgba(0,0,0,0)", QColor(0, 0, 0, 0)},
        {"rgb(10, 20, 30)", QColor(10, 20, 30)},
        {"red", QColor(255, 0, 0)},
    };
    for (const auto& c : cases) {
        panel.cSetBackgroundColor(QString::fromLatin1(c.text));
        QImage img(10, 10, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        panel.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor got = img.pixelColor(5, 5);
        EXPECT_EQ(got.alpha(), c.expected.alpha()) << c.text;
        if (c.expected.alpha() > 0) { // premultiplied storage may round by one
            EXPECT_LE(qAbs(got.red() - c.expected.red()) + qAbs(got.blue() - c.expected.blue()), 2) << c.text;
        }
    }
}

TEST_F(StyleTest, FontValuesReachTheWidget)
{
    ZEVCustomLabel label(QStringLiteral("text"));
    label.cSetFontSize(21);
    label.cSetFontColor(QStringLiteral("#123456"));
    label.cSetFontColor(QStringLiteral("#654321"), 3);
    EXPECT_EQ(label.font().pixelSize(), 21);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor("#123456"));
    EXPECT_EQ(label.palette().color(QPalette::Disabled, QPalette::WindowText), QColor("#654321"));
    QFont f = label.cFont(0);
    f.setBold(true);
    label.cSetFont(f, 0);
    EXPECT_TRUE(label.cFont(0).bold());
    EXPECT_EQ(label.cFont(0).pixelSize(), 21);
}

// A font set for a sub-selector is that selector's alone: the widget's own
// font and its font without a selector stay as they were.
TEST_F(StyleTest, AFontForASubSelectorStaysWithIt)
{
    ZEVCustomComboBox box;
    const QStringList items{QStringLiteral("QAbstractItemView")};
    const QFont before = box.font();
    QFont f = box.cFont(0);
    f.setPixelSize(31);
    f.setItalic(true);
    box.cSetFont(f, 0, items);
    EXPECT_EQ(box.cFont(0, items).pixelSize(), 31);
    EXPECT_TRUE(box.cFont(0, items).italic());
    EXPECT_EQ(box.cAttributeValue(QStringLiteral("FontSize"), 0, items), QStringLiteral("31"));
    EXPECT_TRUE(box.cAttributeValue(QStringLiteral("FontSize")).isEmpty());
    EXPECT_EQ(box.cFont(0).pixelSize(), before.pixelSize());
    EXPECT_FALSE(box.cFont(0).italic());
    EXPECT_EQ(box.font(), before);
}

// Labels that set font colours on the palette they start from share what
// was derived: each must still get its own colours over its own palette
// (a window colour of its own, a parent's base colour).
TEST_F(StyleTest, FontColoursAreDerivedFromEachLabelsOwnPalette)
{
    QWidget dark;
    QPalette darkPalette = dark.palette();
    darkPalette.setColor(QPalette::Window, QColor("#101010"));
    darkPalette.setColor(QPalette::Base, QColor("#202020"));
    dark.setPalette(darkPalette);
    QWidget light;
    const QColor lightWindow = light.palette().color(QPalette::Window);
    struct Case {
        QWidget* parent;
        const char* ownWindow; // null: the parent's
        const char* normal;    // null: none set
        const char* disabled;  // null: none of its own
    } cases[] = {
        {&light, nullptr, "#123456", nullptr},   {&light, nullptr, "#123456", nullptr},
        {&dark, nullptr, "#123456", nullptr},    {&light, "#303030", "#123456", nullptr},
        {&light, nullptr, "#123456", "#ABCDEF"}, {&light, nullptr, "#123456", "#FEDCBA"},
        {&light, nullptr, nullptr, "#ABCDEF"},   {&light, nullptr, nullptr, "#FEDCBA"},
        {&light, nullptr, "#654321", "#FEDCBA"}, {&dark, nullptr, "#654321", "#FEDCBA"},
    };
    for (const Case& c : cases) {
        auto* label = new ZEVCustomLabel(c.parent);
        if (c.ownWindow) {
            QPalette own = label->palette();
            own.setColor(QPalette::Window, QColor(c.ownWindow));
            label->setPalette(own);
        }
        const QPalette before = label->palette();
        if (c.normal)
            label->cSetFontColor(QString::fromLatin1(c.normal), 0);
        if (c.disabled)
            label->cSetFontColor(QString::fromLatin1(c.disabled), ZEVCustom::Disabled);
        const QString what = QStringLiteral("%1 %2 %3 %4")
                                 .arg(c.parent == &dark ? "dark" : "light", c.ownWindow ? c.ownWindow : "-",
                                      c.normal ? c.normal : "-", c.disabled ? c.disabled : "-");
        const QPalette p = label->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            const QColor normal = c.normal ? QColor(c.normal) : before.color(QPalette::Active, role);
            EXPECT_EQ(p.color(QPalette::Active, role), normal) << qPrintable(what);
            EXPECT_EQ(p.color(QPalette::Inactive, role), normal) << qPrintable(what);
            // Without a colour of its own the disabled status shows the normal one.
            const QColor disabled = c.disabled ? QColor(c.disabled) : normal;
            EXPECT_EQ(p.color(QPalette::Disabled, role), disabled) << qPrintable(what);
        }
        const QColor window = c.ownWindow ? QColor(c.ownWindow) : c.parent == &dark ? QColor("#101010") : lightWindow;
        EXPECT_EQ(p.color(QPalette::Window), window) << qPrintable(what);
        EXPECT_EQ(p.color(QPalette::Base), c.parent->palette().color(QPalette::Base)) << qPrintable(what);
    }
}

class NotifiedWidget : public ZEVCustomWidget
{
public:
    void cNotifyUpdateValue(const QString& key, const QString& value, int status) override
    {
        seen << QStringLiteral("%1=%2@%3").arg(key, value).arg(status);
    }
    QStringList seen;
};

TEST_F(StyleTest, ValueChangesAreNotified)
{
    NotifiedWidget w;
    w.cSetBackgroundColor(QStringLiteral("#111111"), 0);
    w.cSetAttributeValue(QStringLiteral("Icon"), QStringLiteral(":/x.svg"), 1);
    EXPECT_EQ(w.seen, (QStringList{QStringLiteral("BackgroundColor=#111111@0"), QStringLiteral("Icon=:/x.svg@1")}));
}

// Restyling tells each value the widget has, its own or described, in the
// normal status and in each other status where it differs; a widget without
// any is told nothing.
TEST_F(StyleTest, RestylingTellsOwnAndDescribedValues)
{
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet version="1">
      <Class Name="ZEVCustomWidget">
        <Style Selector="Described"><State Id="0" BackgroundColor="#0A0A0A"/><State Id="3" FontColor="#0B0B0B"/></Style>
      </Class>
    </ZevStyleSheet>)"));
    const struct {
        const char* what;
        const char* selector;
        int ownStatus;
        QStringList told;
    } cases[] = {
        {"nothing", "Plain", -1, {}},
        {"described only", "Described", -1,
         {QStringLiteral("BackgroundColor=#0A0A0A@0"), QStringLiteral("FontColor=#0B0B0B@3")}},
        {"own only, disabled", "Plain", ZEVCustom::Disabled, {QStringLiteral("BorderColor=#0C0C0C@3")}},
    };
    for (const auto& c : cases) {
        NotifiedWidget w;
        if (c.ownStatus >= 0)
            w.cSetBorderColor(QStringLiteral("#0C0C0C"), ZEVCustom::EdgeAll, c.ownStatus);
        w.seen.clear();
        w.cSetStyleSelector(QString::fromLatin1(c.selector));
        EXPECT_EQ(w.seen, c.told) << c.what;
    }
}

// A value set again as it stands is no change: nothing is applied or told.
// No value and an empty one differ (an empty background is transparent).
TEST_F(StyleTest, OnlyChangedValuesAreAppliedAndNotified)
{
    NotifiedWidget w;
    w.cSetFontColor(QStringLiteral("#123456"));
    w.cSetFontColor(QStringLiteral("#123456"));
    w.cSetFontColor(QStringLiteral("#123456"), 3);
    w.cSetBackgroundColor(QString());
    w.cSetBackgroundColor(QStringLiteral(""));
    w.cSetBackgroundColor(QStringLiteral(""));
    w.cSetFontColor(QStringLiteral("#654321"));
    EXPECT_EQ(w.seen, (QStringList{QStringLiteral("FontColor=#123456@0"), QStringLiteral("FontColor=#123456@3"),
                                   QStringLiteral("BackgroundColor=@0"), QStringLiteral("BackgroundColor=@0"),
                                   QStringLiteral("FontColor=#654321@0")}));
    EXPECT_EQ(w.palette().color(QPalette::Active, QPalette::WindowText), QColor("#654321"));
}

// Setting every edge drops the single edges' values even when the all-edge
// value is already the one given, and the generated style follows.
TEST_F(StyleTest, AllEdgesReplaceSingleEdgesThoughTheirValueStands)
{
    ZEVCustomLineEdit edit;
    edit.cSetBorderColor(QStringLiteral("#112233"));
    edit.cSetBorderColor(QStringLiteral("#445566"), ZEVCustom::EdgeTop);
    edit.ensurePolished();
    EXPECT_TRUE(edit.styleSheet().contains(QLatin1String("border-top-color: #445566")));
    edit.cSetBorderColor(QStringLiteral("#112233"));
    EXPECT_FALSE(edit.styleSheet().contains(QLatin1String("border-top-color"))) << qPrintable(edit.styleSheet());
    EXPECT_TRUE(edit.styleSheet().contains(QLatin1String("border-color: #112233")));

    edit.cSetBorderWidth(2);
    edit.cSetBorderWidth(5, ZEVCustom::EdgeLeft);
    EXPECT_TRUE(edit.styleSheet().contains(QLatin1String("border-left-width: 5px")));
    edit.cSetBorderWidth(2);
    EXPECT_FALSE(edit.styleSheet().contains(QLatin1String("border-left-width"))) << qPrintable(edit.styleSheet());
}

// A label made with its first values shows them as a label given them one
// by one does, and the described ones with none; what is set on it later
// restyles it at once.
TEST_F(StyleTest, ALabelMadeWithItsValuesShowsThemAndFollowsLaterOnes)
{
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet version="1">
      <Class Name="ZEVCustomLabel">
        <Style Selector="Default"><State Id="0" FontColor="#020202" FontSize="17"/>
          <State Id="3" FontColor="#030303"/></Style>
      </Class>
    </ZevStyleSheet>)"));
    QWidget parent;
    const std::function<void(ZEVCustomLabel&)> boldAndColoured = [](ZEVCustomLabel& label) {
        QFont font = label.cFont(0);
        font.setFamily(QStringLiteral("Sans"));
        font.setBold(true);
        label.cSetFont(font, 0);
        label.cSetFontColor(QStringLiteral("#123456"), 0);
    };
    const std::function<void(ZEVCustomLabel&)> none = [](ZEVCustomLabel&) {};
    for (const bool bold : {true, false}) {
        const auto& setValues = bold ? boldAndColoured : none;
        ZEVCustomLabel* made = ZEVCustomLabel::cCreate(&parent, setValues);
        EXPECT_EQ(made->font().pixelSize(), 17) << bold;
        EXPECT_EQ(made->font().bold(), bold);
        EXPECT_EQ(made->palette().color(QPalette::WindowText), QColor(bold ? "#123456" : "#020202")) << bold;
        if (bold) {
            auto* byOne = new ZEVCustomLabel(&parent);
            setValues(*byOne);
            EXPECT_EQ(made->font(), byOne->font());
            EXPECT_EQ(made->font().resolve(), byOne->font().resolve());
            EXPECT_TRUE(made->palette() == byOne->palette());
            EXPECT_EQ(made->palette().resolve(), byOne->palette().resolve());
        }

        made->cSetFontColor(QStringLiteral("#ABCDEF"), 0);
        EXPECT_EQ(made->palette().color(QPalette::WindowText), QColor("#ABCDEF")) << bold;
        made->cSetFontSize(23);
        EXPECT_EQ(made->font().pixelSize(), 23) << bold;
        QFont italic = made->cFont(0);
        italic.setItalic(true);
        made->cSetFont(italic, 0);
        EXPECT_TRUE(made->font().italic()) << bold;
    }
}

// A label made with no value of its own shows the font and colours its kind
// is described with from the start, as it would once restyled.
TEST_F(StyleTest, APlainLabelShowsItsDescribedFontAndColourFromTheStart)
{
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet version="1">
      <Class Name="ZEVCustomLabel">
        <Style Selector="Default"><State Id="0" FontColor="#020202" FontSize="17"/>
          <State Id="3" FontColor="#030303"/></Style>
        <Style Selector="2"><State Id="0" FontColor="#040404" FontSize="19"/></Style>
      </Class>
    </ZevStyleSheet>)"));
    QWidget parent;
    const struct {
        const char* name;
        std::function<ZEVCustomLabel*()> make;
        int pixelSize;
        const char* colour;
        const char* disabledColour;
    } cases[] = {
        {"with its text", [&] { return new ZEVCustomLabel(QStringLiteral("text"), &parent); }, 17, "#020202",
         "#030303"},
        // The disabled colour falls back to the Default style's.
        {"with a style number", [&] { return new ZEVCustomLabel(&parent, 2); }, 19, "#040404", "#030303"},
    };
    for (const auto& c : cases) {
        ZEVCustomLabel* made = c.make();
        EXPECT_EQ(made->font().pixelSize(), c.pixelSize) << c.name;
        EXPECT_EQ(made->palette().color(QPalette::Active, QPalette::WindowText), QColor(c.colour)) << c.name;
        EXPECT_EQ(made->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(c.disabledColour))
            << c.name;
        ZEVCustomLabel* restyled = c.make();
        restyled->cUpdateStyle();
        EXPECT_EQ(made->font(), restyled->font()) << c.name;
        EXPECT_TRUE(made->palette() == restyled->palette()) << c.name;
    }
}

// Every library widget kind shows the font and colours its kind is described
// with from the start, though it has no value of its own and its constructors
// run through its Qt base's kind first.
TEST_F(StyleTest, EachWidgetKindShowsItsDescribedFontAndColourFromTheStart)
{
    QByteArray xml = R"(<ZevStyleSheet version="1">)";
    for (const LibraryKind& c : kLibraryKinds)
        xml += QByteArray(R"(<Class Name=")") + c.className + R"("><Style Selector="Default">)" +
               R"(<State Id="0" FontColor="#020202" FontSize="17"/><State Id="3" FontColor="#030303"/>)" +
               R"(</Style></Class>)";
    ASSERT_TRUE(loadXml(xml + "</ZevStyleSheet>"));
    QWidget parent;
    for (const LibraryKind& c : kLibraryKinds) {
        if (!c.describedValues)
            continue;
        QWidget* made = c.make(&parent);
        EXPECT_EQ(made->font().pixelSize(), 17) << c.className;
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            EXPECT_EQ(made->palette().color(QPalette::Active, role), QColor("#020202")) << c.className << " " << role;
            EXPECT_EQ(made->palette().color(QPalette::Disabled, role), QColor("#030303")) << c.className << " " << role;
        }
    }
}

TEST_F(StyleTest, XmlDescriptionAppliesBySelectorAndParent)
{
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet version="1">
      <Class Name="ZEVCustomPushButton">
        <Style Selector="Default"><State Id="0" BackgroundColor="#010101" FontColor="#020202"/></Style>
        <Style Selector="Special" Inherits="Default"><State Id="0" BackgroundColor="#030303"/>
          <State Id="3" BackgroundColor="#040404"/></Style>
      </Class>
      <Class Name="ZEVCustomPushButton" Parent="Bar">
        <Style Selector="Default"><State Id="0" BackgroundColor="#050505"/></Style>
      </Class>
    </ZevStyleSheet>)"));
    ZEVCustomPushButton plain, special, inBar;
    special.cSetStyleSelector(QStringLiteral("Special"));
    inBar.cSetParentClassName(QStringLiteral("Bar"));
    EXPECT_EQ(plain.cAttributeValue(QStringLiteral("BackgroundColor")), QStringLiteral("#010101"));
    EXPECT_EQ(special.cAttributeValue(QStringLiteral("BackgroundColor")), QStringLiteral("#030303"));
    EXPECT_EQ(special.cAttributeValue(QStringLiteral("FontColor")), QStringLiteral("#020202"));
    EXPECT_EQ(special.cAttributeValue(QStringLiteral("BackgroundColor"), 3), QStringLiteral("#040404"));
    EXPECT_EQ(inBar.cAttributeValue(QStringLiteral("BackgroundColor")), QStringLiteral("#050505"));
    // A numeric selector that the description lacks falls back to Default.
    plain.cSetStyleSelector(7);
    EXPECT_EQ(plain.cStyleSelector(), QStringLiteral("7"));
    EXPECT_EQ(plain.cAttributeValue(QStringLiteral("BackgroundColor")), QStringLiteral("#010101"));
    // The widget's own value wins over the description.
    plain.cSetBackgroundColor(QStringLiteral("#0A0A0A"));
    EXPECT_EQ(plain.cAttributeValue(QStringLiteral("BackgroundColor")), QStringLiteral("#0A0A0A"));
}

// A control drawn through a generated style sheet gets one from the
// description alone, in whichever status it is described; a control with no
// value at all gets none.
TEST_F(StyleTest, GeneratedSheetFollowsTheDescriptionAlone)
{
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet version="1">
      <Class Name="ZEVCustomLineEdit">
        <Style Selector="Normal"><State Id="0" BackgroundColor="#0B0B0B"/></Style>
        <Style Selector="Disabled"><State Id="3" BorderColor="#0C0C0C"/></Style>
      </Class>
    </ZevStyleSheet>)"));
    const struct {
        const char* selector;
        const char* inSheet; // null: no sheet
    } cases[] = {
        {"Normal", "background: #0B0B0B"},
        {"Disabled", ":disabled { border-style: solid; border-color: #0C0C0C"},
        {"Undescribed", nullptr},
    };
    for (const auto& c : cases) {
        ZEVCustomLineEdit edit;
        edit.cSetStyleSelector(QString::fromLatin1(c.selector));
        edit.ensurePolished();
        if (c.inSheet)
            EXPECT_TRUE(edit.styleSheet().contains(QLatin1String(c.inSheet))) << c.selector << " "
                                                                                << qPrintable(edit.styleSheet());
        else
            EXPECT_TRUE(edit.styleSheet().isEmpty()) << c.selector << " " << qPrintable(edit.styleSheet());
    }
}

// Kinds described alike share one resolved record; kinds that differ in any
// status keep their own values.
TEST_F(StyleTest, KindsDescribedAlikeButForOneStatusKeepTheirOwnValues)
{
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet version="1">
      <Class Name="ZEVCustomPushButton"><Style Selector="Default"><State Id="0" BackgroundColor="#010101"/>
        <State Id="1" BackgroundColor="#0A0A0A"/></Style></Class>
      <Class Name="ZEVCustomLabel"><Style Selector="Default"><State Id="0" BackgroundColor="#010101"/>
        <State Id="1" BackgroundColor="#0B0B0B"/></Style></Class>
      <Class Name="ZEVCustomLineEdit"><Style Selector="Default"><State Id="0" BackgroundColor="#010101"/>
        <State Id="1" BackgroundColor="#0A0A0A"/></Style></Class>
    </ZevStyleSheet>)"));
    ZEVCustomPushButton button;
    ZEVCustomLabel label;
    ZEVCustomLineEdit edit;
    EXPECT_EQ(button.cAttributeValue(QStringLiteral("BackgroundColor"), 1), QStringLiteral("#0A0A0A"));
    EXPECT_EQ(label.cAttributeValue(QStringLiteral("BackgroundColor"), 1), QStringLiteral("#0B0B0B"));
    EXPECT_EQ(edit.cAttributeValue(QStringLiteral("BackgroundColor"), 1), QStringLiteral("#0A0A0A"));
    EXPECT_EQ(label.cAttributeValue(QStringLiteral("BackgroundColor"), 0), QStringLiteral("#010101"));
}

// The library's font and font colours are kept derived between applies, yet
// a font or palette the program gave the widget meanwhile is still replaced
// by them at the next apply, as every apply does.
TEST_F(StyleTest, AFontOrColourTheProgramSetIsReplacedAtTheNextApply)
{
    ZEVCustomLabel label(QStringLiteral("text"));
    label.cSetFontSize(21);
    label.cSetFontColor(QStringLiteral("#123456"));
    QFont small = label.font();
    small.setPixelSize(9);
    label.setFont(small);
    QPalette other = label.palette();
    other.setColor(QPalette::WindowText, QColor("#ABCDEF"));
    label.setPalette(other);
    label.cSetBackgroundColor(QStringLiteral("#111111"));
    EXPECT_EQ(label.font().pixelSize(), 21);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor("#123456"));
    // A font size set after the colour reaches the widget, the colour stays.
    label.cSetFontSize(17);
    EXPECT_EQ(label.font().pixelSize(), 17);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor("#123456"));
    label.cSetFontColor(QStringLiteral("#654321"));
    EXPECT_EQ(label.font().pixelSize(), 17);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor("#654321"));
    QFont italic = label.cFont(0);
    italic.setItalic(true);
    label.cSetFont(italic, 0);
    EXPECT_TRUE(label.font().italic());
}

TEST_F(StyleTest, XmlLoadedLaterRestylesExistingWidgets)
{
    ZEVCustomWidget panel;
    panel.resize(10, 10);
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet><Class Name="ZEVCustomWidget"><Style Selector="Default">
      <State Id="0" BackgroundColor="#0000FF"/></Style></Class></ZevStyleSheet>)"));
    EXPECT_EQ(centre(panel), QColor("#0000FF"));
}

// The frame a widget painted once follows a description loaded after, and
// its own later values; a clear background changes no pixel over what is
// there, but clears them where the painter replaces rather than blends.
TEST_F(StyleTest, APaintedFrameFollowsLaterDescriptionsAndValues)
{
    ZEVCustomWidget panel;
    panel.resize(10, 10);
    const QColor before = centre(panel);
    ASSERT_NE(before, QColor("#0000FF"));
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet><Class Name="ZEVCustomWidget"><Style Selector="Default">
      <State Id="0" BackgroundColor="#0000FF"/></Style></Class></ZevStyleSheet>)"));
    EXPECT_EQ(centre(panel), QColor("#0000FF"));
    panel.cSetBackgroundColor(QStringLiteral("#00FF00"));
    EXPECT_EQ(centre(panel), QColor("#00FF00"));
    panel.cSetBorderWidth(2);
    panel.cSetBorderColor(QStringLiteral("#FF0000"));
    EXPECT_EQ(corner(panel), QColor("#FF0000"));
    EXPECT_EQ(centre(panel), QColor("#00FF00"));

    ZEVCustomLabel label;
    label.cSetBackgroundColor(QStringLiteral("transparent"));
    const auto drawnOverRed = [&](QPainter::CompositionMode mode) {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        QPainter painter(&image);
        painter.setCompositionMode(mode);
        label.cDrawFrame(&painter, image.rect(), 0);
        painter.end();
        return image.pixelColor(5, 5);
    };
    EXPECT_EQ(drawnOverRed(QPainter::CompositionMode_SourceOver), QColor(Qt::red));
    EXPECT_EQ(drawnOverRed(QPainter::CompositionMode_Source).alpha(), 0);
}

// A description loaded later reaches every library widget alive, of every
// kind and however deep, made before it; one that another's restyling
// deletes is skipped, and plain Qt widgets are left alone.
TEST_F(StyleTest, XmlLoadedLaterRestylesEveryKindAndSkipsOnesDeletedOnTheWay)
{
    class Deleting : public NotifiedWidget
    {
    public:
        void cNotifyUpdateValue(const QString& key, const QString& value, int status) override
        {
            NotifiedWidget::cNotifyUpdateValue(key, value, status);
            delete victim.data();
        }
        QPointer<QWidget> victim;
    };
    QWidget top;
    auto* inner = new QWidget(&top);
    std::vector<std::pair<const char*, QWidget*>> made;
    for (const LibraryKind& kind : kLibraryKinds)
        if (kind.describedValues)
            made.emplace_back(kind.className, kind.make(inner));
    // Each deletes another (ZEVCustomWidgets too), whichever the walk reaches first.
    auto* first = new Deleting;
    auto* second = new Deleting;
    first->setParent(inner);
    second->setParent(inner);
    first->victim = new Deleting;
    second->victim = new Deleting;
    first->victim->setParent(inner);
    second->victim->setParent(inner);
    QPalette plainPalette;
    plainPalette.setColor(QPalette::WindowText, QColor("#010101"));
    auto* plain = new QLabel(QStringLiteral("plain"), inner);
    plain->setPalette(plainPalette);

    QByteArray xml = "<ZevStyleSheet>";
    for (const auto& entry : made)
        xml += QByteArray("<Class Name=\"") + entry.first +
               "\"><Style><State Id=\"0\" FontColor=\"#0A0B0C\" FontSize=\"23\"/></Style></Class>";
    xml += "</ZevStyleSheet>";
    ASSERT_TRUE(loadXml(xml));
    for (const auto& entry : made) {
        auto* custom = dynamic_cast<ZEVCustomObject*>(entry.second);
        ASSERT_NE(custom, nullptr) << entry.first;
        EXPECT_EQ(custom->cAttributeValue(QStringLiteral("FontColor")), QStringLiteral("#0A0B0C")) << entry.first;
        EXPECT_EQ(entry.second->font().pixelSize(), 23) << entry.first;
        EXPECT_EQ(entry.second->palette().color(QPalette::WindowText), QColor("#0A0B0C")) << entry.first;
    }
    EXPECT_FALSE(first->victim);
    EXPECT_FALSE(second->victim);
    EXPECT_TRUE(first->seen.contains(QStringLiteral("FontColor=#0A0B0C@0")));
    EXPECT_TRUE(second->seen.contains(QStringLiteral("FontColor=#0A0B0C@0")));
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), QColor("#010101"));
}

TEST_F(StyleTest, BadXmlIsRejectedAndKeepsLoadedStyles)
{
    ASSERT_TRUE(loadXml(R"(<ZevStyleSheet><Class Name="ZEVCustomWidget"><Style>
      <State Id="0" BackgroundColor="#0000FF"/></Style></Class></ZevStyleSheet>)"));
    const QByteArray bad[] = {
        "<ZevStyleSheet><Class Name=\"ZEVCustomWidget\"><Style><State Id=\"9\"/></Style></Class></ZevStyleSheet>",
        "<Other/>",
        "<ZevStyleSheet><Class Name=\"ZEVCustomWidget\">",
        "",
    };
    for (const QByteArray& xml : bad)
        EXPECT_FALSE(loadXml(xml)) << xml.constData();
    EXPECT_FALSE(ZEVCustom::addXmlPath(QStringLiteral("/nonexistent/style.xml")));
    ZEVCustomWidget panel;
    EXPECT_EQ(panel.cAttributeValue(QStringLiteral("BackgroundColor")), QStringLiteral("#0000FF"));
}

TEST_F(StyleTest, ShippedDescriptionLoads)
{
    ASSERT_TRUE(ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml")));
    ZEVCustomPushButton button;
    button.cSetStyleSelector(QStringLiteral("LO_Btn_Orangle_Main"));
    EXPECT_TRUE(button.cAttributeValue(QStringLiteral("BackgroundColor")).startsWith(QLatin1String("qlineargradient")));
    EXPECT_EQ(ZEVCustom::globalFontFamily(), QStringLiteral("Microsoft YaHei"));
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
}

// On a light page, whose inputs are drawn light, a date field's drop-down
// button takes the field's own look rather than a dark sunken frame.
TEST_F(StyleTest, DateFieldDropDownHasNoFrameOfItsOwn)
{
    ASSERT_TRUE(ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml")));
    QWidget page;
    page.setStyleSheet(QStringLiteral("QAbstractSpinBox {background:#FFFFFF; color:#4C4C4C;"
                                      " border:1px solid #D1CFCF; padding:3px 6px;}"));
    QDateTimeEdit field(&page);
    field.setCalendarPopup(true);
    field.setGeometry(0, 0, 200, 32);
    page.resize(200, 32);
    const QImage image = field.grab().toImage();
    int darkest = 255;
    // The button's column inside the field's border, above and below its arrow.
    for (int x = image.width() - 20; x < image.width() - 1; ++x)
        for (int y : {2, 3, image.height() - 4, image.height() - 3})
            darkest = qMin(darkest, image.pixelColor(x, y).lightness());
    EXPECT_GT(darkest, 180) << "a dark frame around the drop-down button";
}

TEST(ZevHelpers, GradientTextRoundTripsThroughPainting)
{
    QLinearGradient g(0, 0, 0, 1);
    g.setColorAt(0, QColor("#2C2F38"));
    g.setColorAt(1, QColor(40, 43, 51, 128));
    const QString text = ZEVCustom::gradient2String(g);
    EXPECT_EQ(text, QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2C2F38, stop:1 rgba(40,43,51,128))"));
}

TEST(ZevHelpers, ReadFileContent)
{
    EXPECT_TRUE(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml")).contains(
        QLatin1String("ZevStyleSheet")));
    EXPECT_TRUE(ZEVCustom::readFileContent(QStringLiteral(":/missing.txt")).isEmpty());
}

class LanguageProbe : public ZEVCustomWidget
{
public:
    void cLanguageChange() override
    {
        ++hookCalls;
        ZEVCustomWidget::cLanguageChange();
    }
    int hookCalls = 0;
    int events = 0;

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++events;
        ZEVCustomWidget::changeEvent(e);
    }
};

TEST(ZevLanguage, SwitchSendsLanguageChangeToWidgets)
{
    QWidget top;
    auto* probe = new LanguageProbe;
    probe->setParent(&top);
    ZEVCustom::setLanguage(1);
    QApplication::processEvents();
    probe->events = probe->hookCalls = 0;

    ZEVCustom::setLanguage(0);
    QApplication::processEvents();
    EXPECT_EQ(ZEVCustom::language(), 0);
    EXPECT_GE(probe->events, 1);
    EXPECT_GE(probe->hookCalls, 1);
    EXPECT_EQ(probe->cLanguageString(), QStringLiteral("CH"));
    EXPECT_EQ(QCoreApplication::translate("ZEVCustom", "OK"), QStringLiteral("确定"));

    const int before = probe->events;
    ZEVCustom::setLanguage(0); // unchanged: nothing is sent
    QApplication::processEvents();
    EXPECT_EQ(probe->events, before);

    ZEVCustom::setLanguage(1);
    QApplication::processEvents();
    EXPECT_GT(probe->events, before);
    EXPECT_EQ(QCoreApplication::translate("ZEVCustom", "OK"), QStringLiteral("OK"));
}

// An application sheet for one test, the language English while it holds;
// both back to none and English afterwards.
struct SelectingSheet {
    explicit SelectingSheet(const QString& sheet)
    {
        ZEVCustom::setLanguage(1);
        QApplication::processEvents();
        qApp->setStyleSheet(sheet);
    }
    ~SelectingSheet()
    {
        qApp->setStyleSheet(QString());
        ZEVCustom::setLanguage(1);
        QApplication::processEvents();
    }
};

// Style sheets select library widgets by their selector and language: the
// selector set before the widget is first polished, changed after, and the
// language switched, each reach the sheet; a widget's own font colour set
// again unchanged keeps its palette.
TEST(ZevSelecting, SheetsSelectBySelectorAndLanguageThroughPolishAndChanges)
{
    const SelectingSheet scope(QStringLiteral("QLabel[zevSelector=\"Probe\"] { color: #123456; }"
                               "QLabel[zevSelector=\"Other\"] { color: #654321; }"
                               "QLabel#language[LanguageString=\"ENG\"] { color: #0000AA; }"
                               "QLabel#language[LanguageString=\"CH\"] { color: #00AA00; }"));
    QWidget top;
    auto* label = new ZEVCustomLabel(QStringLiteral("x"), &top);
    label->cSetStyleSelector(QStringLiteral("Probe"));
    auto* language = new ZEVCustomLabel(QStringLiteral("y"), &top);
    language->setObjectName(QStringLiteral("language"));
    top.ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#123456"));
    EXPECT_EQ(label->property("zevSelector").toString(), QStringLiteral("Probe"));
    EXPECT_EQ(language->palette().color(QPalette::WindowText), QColor("#0000AA"));

    label->cSetStyleSelector(QStringLiteral("Other"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#654321"));
    EXPECT_EQ(label->property("zevSelector").toString(), QStringLiteral("Other"));

    ZEVCustom::setLanguage(0);
    QApplication::processEvents();
    EXPECT_EQ(language->palette().color(QPalette::WindowText), QColor("#00AA00"));
    EXPECT_EQ(language->property("LanguageString").toString(), QStringLiteral("CH"));

    // A library widget made and destroyed between them leaves the others
    // watched: a new style still reaches them.
    delete new ZEVCustomLabel(&top);
    ZEVCustom::setLanguage(1);
    QApplication::processEvents();
    EXPECT_EQ(language->palette().color(QPalette::WindowText), QColor("#0000AA"));
}

// A view styled through the helper whose class declares neither selecting
// property, and one whose class declares only the language.
class StyleTestUndeclaredView : public QListView, public ZEVCustomQssHelper
{
public:
    explicit StyleTestUndeclaredView(QWidget* parent) : QListView(parent), ZEVCustomQssHelper(this) {}

protected:
    bool event(QEvent* e) override
    {
        cWidgetEvent(e);
        return QListView::event(e);
    }
};

class StyleTestLanguageOnlyView : public StyleTestUndeclaredView
{
    Q_OBJECT
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit StyleTestLanguageOnlyView(QWidget* parent) : StyleTestUndeclaredView(parent) {}
};

// The library's classes declare the selecting properties; on other classes
// the helper sets what they do not declare. The library's kind polished first
// must not decide for the others.
TEST(ZevSelecting, ClassesDeclaringAnySelectingPropertiesMatchTheSameSheets)
{
    const SelectingSheet scope(QStringLiteral("QListView[zevSelector=\"Probe\"] { color: #123456; }"
                               "QListView[LanguageString=\"ENG\"] { selection-color: #0000AA; }"
                               "QListView[LanguageString=\"CH\"] { selection-color: #00AA00; }"));
    QWidget top;
    const std::vector<std::pair<const char*, QWidget*>> views {
        {"library list", new ZEVCustomListWidget(&top)},
        {"undeclared", new StyleTestUndeclaredView(&top)},
        {"language only", new StyleTestLanguageOnlyView(&top)},
    };
    for (const auto& view : views)
        dynamic_cast<ZEVCustomQssHelper*>(view.second)->cSetStyleSelector(QStringLiteral("Probe"));
    top.ensurePolished();
    for (const auto& view : views) {
        EXPECT_EQ(view.second->palette().color(QPalette::Text), QColor("#123456")) << view.first;
        EXPECT_EQ(view.second->palette().color(QPalette::HighlightedText), QColor("#0000AA")) << view.first;
        EXPECT_EQ(view.second->property("zevSelector").toString(), QStringLiteral("Probe")) << view.first;
    }
    ZEVCustom::setLanguage(0);
    QApplication::processEvents();
    for (const auto& view : views) {
        dynamic_cast<ZEVCustomQssHelper*>(view.second)->cSetStyleSelector(QStringLiteral("Other"));
        EXPECT_NE(view.second->palette().color(QPalette::Text), QColor("#123456")) << view.first;
        EXPECT_EQ(view.second->palette().color(QPalette::HighlightedText), QColor("#00AA00")) << view.first;
        EXPECT_EQ(view.second->property("LanguageString").toString(), QStringLiteral("CH")) << view.first;
    }
}

// Every library widget kind learns that it is polished and that the language
// changed: a kind styled through a generated sheet takes its sheet when it is
// polished, and each kind is restyled for the sheets selecting on the language.
TEST(ZevSelecting, EveryWidgetKindTakesItsSheetAtPolishAndIsRestyledForANewLanguage)
{
    const SelectingSheet scope(QStringLiteral("*[LanguageString=\"ENG\"] { color: #0000AA; }"
                                              "*[LanguageString=\"CH\"] { color: #00AA00; }"));
    QWidget top;
    std::vector<QWidget*> made;
    for (const LibraryKind& c : kLibraryKinds) {
        made.push_back(c.make(&top));
        if (auto* styled = dynamic_cast<ZEVCustomObject*>(made.back()))
            styled->cSetBorderWidth(2);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        made[i]->ensurePolished();
        EXPECT_EQ(made[i]->styleSheet().contains(QLatin1String("zevId")), kLibraryKinds[i].generatedSheet) << kLibraryKinds[i].className;
        EXPECT_EQ(made[i]->palette().color(QPalette::WindowText), QColor("#0000AA")) << kLibraryKinds[i].className;
    }
    ZEVCustom::setLanguage(0);
    QApplication::processEvents();
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->palette().color(QPalette::WindowText), QColor("#00AA00")) << kLibraryKinds[i].className;
}

// A font colour the widget already shows by inheritance is still its own:
// the parent's next colour does not replace it.
TEST(ZevSelecting, AnInheritedFontColourSetOnTheWidgetStaysItsOwn)
{
    QWidget top;
    QPalette inherited = top.palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        inherited.setColor(role, QColor("#224466"));
    top.setPalette(inherited);
    auto* label = new ZEVCustomLabel(&top);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#224466"));
    label->cSetFontColor(QStringLiteral("#224466"), 0);
    label->cUpdateStyle();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        inherited.setColor(role, QColor("#ABCDEF"));
    top.setPalette(inherited);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#224466"));
    label->cSetFontColor(QStringLiteral("#664422"), 0);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor("#664422"));
}

} // namespace

TEST(ZevLabel, TextThatFitsExactlyIsNotElided)
{
    ZEVCustomLabel label;
    const QString text = QStringLiteral("Inspection_Line_A");
    label.setFixedWidth(label.fontMetrics().horizontalAdvance(text));
    label.cDisplayElidedText(text);
    EXPECT_EQ(label.text(), text);
    label.setFixedWidth(label.width() - 10);
    label.cDisplayElidedText(text);
    EXPECT_TRUE(label.text().endsWith(QChar(0x2026))) << label.text().toStdString();
}

// The shown text is elided again for whatever changed since the last time:
// the width (also while hidden, where the resize is not yet told), the font,
// the mode, or a text set past the label.
TEST(ZevLabel, ElisionFollowsEachChangeOfWidthFontModeAndText)
{
    const QString text = QStringLiteral("A very long scheme name that does not fit");
    ZEVCustomLabel label;
    const auto elided = [&](Qt::TextElideMode mode) {
        const QFontMetrics fm(label.font());
        const int width = label.contentsRect().width();
        return fm.horizontalAdvance(text) <= width ? text : fm.elidedText(text, mode, width);
    };
    label.resize(80, 20);
    label.cDisplayElidedText(text);
    ASSERT_TRUE(label.text().endsWith(QChar(0x2026)));
    label.resize(2000, 20);
    label.cDisplayElidedText(text);
    EXPECT_EQ(label.text(), text) << "resized while hidden";
    label.show();
    label.resize(120, 20);
    EXPECT_EQ(label.text(), elided(Qt::ElideRight)) << "resized while shown";
    label.cDisplayElidedText(text);
    EXPECT_EQ(label.text(), elided(Qt::ElideRight));
    const QString normalFont = label.text();
    QFont large = label.font();
    large.setPixelSize(40);
    label.setFont(large);
    EXPECT_EQ(label.text(), elided(Qt::ElideRight));
    EXPECT_NE(label.text(), normalFont) << "the larger font holds fewer letters";
    label.cDisplayElidedText(text);
    EXPECT_EQ(label.text(), elided(Qt::ElideRight));
    label.cDisplayElidedText(text, Qt::ElideLeft);
    EXPECT_EQ(label.text(), elided(Qt::ElideLeft));
    EXPECT_TRUE(label.text().startsWith(QChar(0x2026)));
    label.setText(QStringLiteral("set past it"));
    label.cDisplayElidedText(text, Qt::ElideLeft);
    EXPECT_EQ(label.text(), elided(Qt::ElideLeft));
    label.cDisplayElidedText(QStringLiteral("short"), Qt::ElideLeft);
    EXPECT_EQ(label.text(), QStringLiteral("short"));
    EXPECT_EQ(label.cFullText(), QStringLiteral("short"));
}

#include "StyleTest.moc"
