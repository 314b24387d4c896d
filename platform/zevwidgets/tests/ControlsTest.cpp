// Controls: user-only signals, value conversions, composite widgets.
#include <gtest/gtest.h>

#include <QImage>

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QPaintEngine>
#include <QSignalSpy>
#include <QTest>

#include <limits>

#include "ZEVCustomCalendar.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomFolderSelectWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSlider.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustom.h"
#include "ZEVCustomSortHeaderView.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomSwitchButton.h"
#include "ZEVCustomTabCombo.h"
#include "ZEVCustomTableWidget.h"
#include "ZEVCustomTreeWidget.h"

namespace {

TEST(ZevControls, LineEditSearchButtonAndLayout)
{
    ZEVCustomLineEdit edit;
    QSignalSpy spy(&edit, &ZEVCustomLineEdit::cSigSearchClicked);
    EXPECT_NE(qobject_cast<QHBoxLayout*>(edit.layout()), nullptr);
    EXPECT_FALSE(edit.cSearchButton()->isVisibleTo(&edit));
    edit.cSetEnableSearchButton(true);
    EXPECT_TRUE(edit.cSearchButton()->isVisibleTo(&edit));
    EXPECT_FALSE(edit.cSearchButton()->icon().isNull()) << "the shown button draws its picture";
    EXPECT_GT(edit.textMargins().right(), 0);
    edit.cSearchButton()->click();
    EXPECT_EQ(spy.count(), 1);
}

// A placeholder reads as a hint, not as typed text: under a style sheet
// that colours the text it takes the colour half way to the background.
TEST(ZevControls, LineEditPlaceholderIsDimmerThanItsText)
{
    ZEVCustomLineEdit edit;
    edit.setPlaceholderText(QStringLiteral("Keywords"));
    edit.setStyleSheet(QStringLiteral("QLineEdit { color: #E0E0E0; background: #202020; }"));
    edit.show();
    edit.ensurePolished();
    const QPalette pal = edit.palette();
    EXPECT_EQ(pal.color(QPalette::Text), QColor(QStringLiteral("#E0E0E0")));
    EXPECT_EQ(pal.color(QPalette::PlaceholderText), QColor(QStringLiteral("#808080")));
}

TEST(ZevControls, CheckBoxReportsOnlyUserChanges)
{
    ZEVCustomCheckBox box(QStringLiteral("Select All"));
    QSignalSpy spy(&box, &ZEVCustomCheckBox::sigStateChanged);
    box.setChecked(true);
    EXPECT_EQ(spy.count(), 0);
    box.click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), int(Qt::Unchecked));
}

TEST(ZevControls, SpinBoxesSaveOnlyUserCommits)
{
    ZEVCustomDoubleSpinBox box;
    box.setRange(0, 100);
    QSignalSpy spy(&box, &ZEVCustomDoubleSpinBox::SigSaveParam);
    box.setValue(5);
    emit box.editingFinished();
    EXPECT_EQ(spy.count(), 0);
    box.stepBy(1);
    EXPECT_EQ(spy.count(), 1);
    box.setValue(100);
    box.stepBy(1); // at the maximum: nothing changed, nothing saved
    EXPECT_EQ(spy.count(), 1);
    box.show();
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("42"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.value(), 42.0);
    EXPECT_EQ(spy.count(), 2);
}

TEST(ZevControls, ComboMultiCheckMaskMapsToItems)
{
    ZEVCustomComboBox combo(nullptr, 1, ZEVCustomComboBox::MultiCheck);
    combo.cSetMultiCheckItems({{1, QStringLiteral("One")}, {2, QStringLiteral("Two")}, {4, QStringLiteral("Four")}});
    const struct { int mask; int expected; QString text; } cases[] = {
        {5, 5, QStringLiteral("One, Four")},
        {0, 0, QString()},
        {7, 7, QStringLiteral("One, Two, Four")},
        {8 | 2, 2, QStringLiteral("Two")}, // bits without an item are dropped
    };
    for (const auto& c : cases) {
        combo.cSetMultiCheckValue(c.mask);
        EXPECT_EQ(combo.cGetMultiCheckValue(), c.expected) << c.mask;
        EXPECT_EQ(combo.cCustomDisplayText(), c.text) << c.mask;
    }
}

// A click in the opened list toggles the item, reports the new value and
// leaves the list open.
TEST(ZevControls, ComboMultiCheckClickTogglesInTheOpenList)
{
    ZEVCustomComboBox combo(nullptr, 1, ZEVCustomComboBox::MultiCheck);
    combo.cSetMultiCheckItems({{1, QStringLiteral("One")}, {2, QStringLiteral("Two")}, {4, QStringLiteral("Four")}});
    combo.cSetMultiCheckValue(1);
    combo.show();
    QSignalSpy changed(&combo, &ZEVCustomComboBox::sigMultiValueChanged);
    combo.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo.view()->isVisible(); }, 5000));
    const QRect two = combo.view()->visualRect(combo.model()->index(1, 0));
    QTest::mouseClick(combo.view()->viewport(), Qt::LeftButton, Qt::NoModifier, two.center());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 3);
    EXPECT_EQ(combo.cCustomDisplayText(), QStringLiteral("One, Two"));
    EXPECT_TRUE(combo.view()->isVisible());
    combo.hidePopup();
}

TEST(ZevControls, ComboButtonEntryReportsAndKeepsSelection)
{
    ZEVCustomComboBox combo;
    combo.addItems({QStringLiteral("Line 0"), QStringLiteral("Line 1")});
    combo.cAddButtonItem(QStringLiteral("IO Setting"));
    combo.setCurrentIndex(1);
    QSignalSpy button(&combo, &ZEVCustomComboBox::sigButtonClicked);
    QSignalSpy changed(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    combo.setCurrentIndex(2);
    emit combo.activated(2); // as the pop-up does after a user choice
    EXPECT_EQ(button.count(), 1);
    EXPECT_EQ(combo.currentIndex(), 1);
}

TEST(ZevControls, SliderSpinBoxKeepsBothInStepAndReportsCommitsOnce)
{
    ZEVCustomSliderSpinBox box;
    box.resize(300, 30);
    box.cSetRange(10, 1000000);
    box.cSetInc(10);
    QSignalSpy released(&box, &ZEVCustomSliderSpinBox::sigReleaseValueChanged);
    box.cSetValue(5000);
    EXPECT_EQ(box.cGetValue(), 5000);
    EXPECT_EQ(box.getSpinBox()->value(), 5000.0);
    box.cSetValue(5); // clamped to the range
    EXPECT_EQ(box.cGetValue(), 10);
    EXPECT_EQ(released.count(), 0);

    box.getSpinBox()->stepBy(3);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toLongLong(), 40);
    EXPECT_EQ(box.cGetValue(), 40);

    box.show();
    ZEVCustomSlider* slider = box.getSlider();
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
    ASSERT_EQ(released.count(), 2);
    EXPECT_EQ(released.at(1).at(0).toLongLong(), 1000000);
    EXPECT_EQ(box.getSpinBox()->value(), 1000000.0);
}

// A typed value is committed as the camera takes it: down onto whole steps
// counted from the minimum; the box shows what was reported.
TEST(ZevControls, SliderSpinBoxTakesATypedValueDownOntoTheStep)
{
    const struct {
        qint64 minimum, maximum, step;
        const char* typed;
        qint64 committed;
    } cases[] = {
        {10, 60000, 10, "1234", 1230}, {10, 60000, 10, "1240", 1240}, {10, 60000, 10, "19", 10},
        {5, 100, 10, "42", 35},        {5, 98, 10, "98", 95},          {0, 100, 1, "37", 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ZEVCustomSliderSpinBox box;
        box.cSetRange(c.minimum, c.maximum);
        box.cSetInc(c.step);
        box.cSetValue(c.maximum);
        QSignalSpy released(&box, &ZEVCustomSliderSpinBox::sigReleaseValueChanged);
        box.show();
        ZEVCustomDoubleSpinBox* spin = box.getSpinBox();
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        QTest::keyClick(spin, Qt::Key_Return);
        ASSERT_EQ(released.count(), 1);
        EXPECT_EQ(released.at(0).at(0).toLongLong(), c.committed);
        EXPECT_EQ(box.cGetValue(), c.committed);
        EXPECT_EQ(spin->value(), double(c.committed));
        EXPECT_EQ(spin->text(), QString::number(c.committed));
    }
}

TEST(ZevControls, SliderTipsShowWholeUnderTheGrooveOfTheControl)
{
    // As a parameter row lays it out: the control 50 high, its spin box 30.
    ZEVCustomSliderSpinBox box;
    box.getSpinBox()->setFixedHeight(30);
    box.setFixedSize(300, 50);
    ZEVCustomSlider* slider = box.getSlider();
    slider->cSetShowTextTip(true, {QStringLiteral("Dark"), QString(), QStringLiteral("Bright")}, 1);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    // Ink below the handle's reach, in the left text's columns: a whole line of
    // text that ends before the slider does (a squeezed slider clips it).
    const QImage shot = slider->grab().toImage();
    const QRgb background = shot.pixel(shot.width() / 2, 0);
    int first = -1, last = -1;
    for (int y = slider->height() / 2 + 9; y < shot.height(); ++y) {
        for (int x = 0; x < 40; ++x) {
            if (shot.pixel(x, y) != background) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    ASSERT_GE(first, 0) << "no tip text under the groove";
    EXPECT_GE(last - first, 6) << "the text is cut";
    EXPECT_LT(last, shot.height() - 1) << "the text runs into the slider's edge";

    slider->cSetShowTextTip(false, {}, 1);
    EXPECT_EQ(slider->minimumHeight(), 16) << "no texts, no room kept for them";
}

TEST(ZevControls, SliderGrooveShowsOnADarkPanel)
{
    // As on a tool's parameter panel: the handle at the start, the rest of
    // the groove must still be seen.
    ZEVCustomWidget panel;
    panel.cSetBackgroundColor(QStringLiteral("#393D47"));
    panel.setFixedSize(200, 40);
    ZEVCustomSlider slider(&panel);
    slider.setGeometry(0, 12, 200, 16);
    slider.cSetRange(1, 8);
    slider.cSetValue(1);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    const QImage shot = panel.grab().toImage();
    const QColor background = shot.pixelColor(150, 2);
    const QColor groove = shot.pixelColor(150, 12 + 8);
    const int contrast = qMax(qAbs(groove.red() - background.red()),
                              qMax(qAbs(groove.green() - background.green()), qAbs(groove.blue() - background.blue())));
    EXPECT_GE(contrast, 12) << "groove " << groove.name().toStdString() << " on " << background.name().toStdString();
}

TEST(ZevControls, SliderSnapsToStepsAndHandlesWideRanges)
{
    ZEVCustomDrawSlider slider;
    slider.resize(216, 20);
    slider.cSetRange(0, 1000);
    slider.cSetSignleStep(40);
    slider.show();
    QSignalSpy moved(&slider, &ZEVCustomSliderBase::valueChanged);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(108, 10));
    EXPECT_EQ(slider.cValue() % 40, 0);
    EXPECT_NEAR(slider.cValue(), 500, 40);
    EXPECT_EQ(moved.count(), 1);

    const qint64 big = qint64(1) << 40;
    slider.cSetRange(-big, big);
    slider.cSetSignleStep(1);
    slider.cSetValue(big + 5);
    EXPECT_EQ(slider.cValue(), big);

    // The whole 64-bit range: 2^64 - 1 leaves 615 over whole thousands.
    slider.cSetRange(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    slider.cSetSignleStep(1000);
    EXPECT_EQ(slider.cOnStep(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max() - 615);
    EXPECT_EQ(slider.cOnStep(std::numeric_limits<qint64>::min() + 999), std::numeric_limits<qint64>::min());
}

TEST(ZevControls, TwoHandleSliderOrdersAndStepsTheTouchedHandle)
{
    ZEVCustomTwoHandleSlider slider;
    slider.resize(216, 30);
    slider.cSetRange(0, 100);
    slider.cSetSignleStep(5);
    slider.cInitValue(80, 20);
    EXPECT_EQ(slider.cLittleValue(), 20);
    EXPECT_EQ(slider.cLargeValue(), 80);
    slider.show();
    // Press near the upper handle, then step it.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(8 + 80 * 200 / 100, 15));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(8 + 80 * 200 / 100, 15));
    slider.cIncreaseCurrentHandle();
    EXPECT_EQ(slider.cLargeValue(), 85);
    EXPECT_EQ(slider.cLittleValue(), 20);
    slider.cIncreaseCurrentHandle();
    slider.cIncreaseCurrentHandle();
    slider.cIncreaseCurrentHandle();
    EXPECT_EQ(slider.cLargeValue(), 100);
}

TEST(ZevControls, SwitchButtonReportsUserChoiceOnly)
{
    ZEVCustomSwitchButton sw;
    sw.cSetButtonNames({QStringLiteral("Original"), QStringLiteral("Custom")});
    sw.resize(160, 28);
    QSignalSpy spy(&sw, &ZEVCustomSwitchButton::checkedChanged);
    sw.cSetCheckIndex(1);
    EXPECT_EQ(spy.count(), 0);
    sw.cRenameButtons({QStringLiteral("原始"), QStringLiteral("自定义")});
    EXPECT_EQ(sw.cCheckedIndex(), 1);
    sw.show();
    QTest::mouseClick(&sw, Qt::LeftButton, {}, QPoint(20, 14));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
    sw.cSetCheckIndex(7); // out of range: ignored
    EXPECT_EQ(sw.cCheckedIndex(), 0);

    sw.cSetCheckIndex(1);
    sw.cRenameButtons({QStringLiteral("Only")});
    EXPECT_EQ(sw.cButtonNames(), QStringList{QStringLiteral("Only")}) << "one segment less";
    EXPECT_EQ(sw.cCheckedIndex(), 0);
}

TEST(ZevControls, TabComboValues)
{
    ZEVCustomTabCombo tab;
    const qint64 big = qint64(1) << 35;
    tab.cSetTabComboInfo({{0, QStringLiteral("Near")}, {big, QStringLiteral("Far")}});
    QSignalSpy spy(&tab, &ZEVCustomTabCombo::sigValueChanged);
    tab.cSetCurrentValue(big);
    EXPECT_EQ(tab.cCurrentValue(), big);
    EXPECT_EQ(spy.count(), 0);
    emit tab.cComboBox()->activated(0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toLongLong(), 0);
}

TEST(ZevControls, CalendarKeepsStartBeforeEnd)
{
    ZEVCustomCalendar cal;
    const QDateTime t0(QDate(2026, 1, 10), QTime(8, 0));
    cal.cSetDateTimeSelectRange(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    cal.cSetStartDateTime(t0);
    cal.cSetEndDateTime(t0.addDays(2));
    EXPECT_EQ(cal.cGetStartDateTime(), t0);
    cal.cSetStartDateTime(t0.addDays(5));
    EXPECT_EQ(cal.cGetEndDateTime(), t0.addDays(5));
    cal.cSetEndDateTime(t0);
    EXPECT_EQ(cal.cGetStartDateTime(), t0);
    cal.cSetStartDateTime(QDateTime(QDate(2030, 1, 1), QTime(0, 0))); // outside the range: clamped
    EXPECT_EQ(cal.cGetStartDateTime().date(), QDate(2026, 12, 31));
}

TEST(ZevControls, CompactCalendarShowsBothPickersWithoutCaptions)
{
    ZEVCustomCalendar cal(nullptr, ZEVCustomCalendar::CompactPeriodStyle);
    cal.show();
    EXPECT_EQ(cal.cCalendarStyle(), ZEVCustomCalendar::CompactPeriodStyle);
    for (QDateTimeEdit* e : cal.findChildren<QDateTimeEdit*>())
        EXPECT_TRUE(e->isVisible());
    for (ZEVCustomLabel* l : cal.findChildren<ZEVCustomLabel*>())
        EXPECT_FALSE(l->isVisible()) << l->text().toStdString();
    EXPECT_EQ(ZEVCustomCalendar(nullptr, 7).cCalendarStyle(), ZEVCustomCalendar::PeriodStyle);
}

TEST(ZevControls, SingleCalendarTakesTheDeviceTimeText)
{
    ZEVCustomCalendar cal(nullptr, ZEVCustomCalendar::SingleStyle);
    cal.show();
    int shownPickers = 0;
    for (QDateTimeEdit* e : cal.findChildren<QDateTimeEdit*>())
        shownPickers += e->isVisible() ? 1 : 0;
    EXPECT_EQ(shownPickers, 1);
    for (ZEVCustomLabel* l : cal.findChildren<ZEVCustomLabel*>())
        EXPECT_FALSE(l->isVisible()) << l->text().toStdString();
    ASSERT_TRUE(cal.cSetDateTime(QStringLiteral("2026-03-04 05:06:07")));
    EXPECT_EQ(cal.cGetDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    for (const char* bad : {"", "2026-03-04", "04.03.2026 05:06:07", "2026-13-01 00:00:00"})
        EXPECT_FALSE(cal.cSetDateTime(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(cal.cGetDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
}

TEST(ZevControls, FolderFieldBrowsesItselfOrLeavesItToItsOwner)
{
    ZEVCustomModalHook hook;
    hook.queueFileAnswer(QStringLiteral("/chosen/folder"));
    ZEVCustomFolderSelectWidget field;
    QSignalSpy clicks(&field, &ZEVCustomFolderSelectWidget::cSigSearchClicked);
    field.cLineEdit()->cSearchButton()->click();
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("getExistingDirectory"));
    EXPECT_EQ(field.cFolder(), QStringLiteral("/chosen/folder"));

    field.cSetSelfBrowse(false);
    field.cLineEdit()->cSearchButton()->click();
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(hook.count(), 1) << "the owner browses";
    EXPECT_EQ(field.cFolder(), QStringLiteral("/chosen/folder"));
}

class CopyTree : public ZEVCustomTreeWidget
{
public:
    bool isItemEnableCopy(const QModelIndex& index) const override { return index.column() != 1; }
};

TEST(ZevControls, TreeCopiesOnlyAdmittedCells)
{
    CopyTree tree;
    tree.setColumnCount(3);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree.setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* a = new QTreeWidgetItem(&tree, {QStringLiteral("cam1"), QStringLiteral("secret"), QStringLiteral("10.0.0.2")});
    auto* b = new QTreeWidgetItem(&tree, {QStringLiteral("cam2"), QStringLiteral("secret"), QStringLiteral("10.0.0.3")});
    a->setSelected(true);
    b->setSelected(true);
    EXPECT_EQ(tree.copyText(), QStringLiteral("cam1\t10.0.0.2\ncam2\t10.0.0.3"));
    QApplication::clipboard()->clear();
    QTest::keyClick(&tree, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()); // copying is off by default
    tree.setEnableCopy(true);
    QTest::keyClick(&tree, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), tree.copyText());
}

TEST(ZevControls, SortHeaderAlternatesOnEnabledColumns)
{
    ZEVCustomSortHeaderView header;
    header.setSortEnabled(2, true);
    QSignalSpy spy(&header, &ZEVCustomSortHeaderView::SigSortByColumn);
    emit header.sectionClicked(1);
    emit header.sectionClicked(2);
    emit header.sectionClicked(2);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    EXPECT_FALSE(spy.at(1).at(1).toBool());
}

TEST(ZevControls, SortHeaderRuleSetsTheFirstDirection)
{
    ZEVCustomSortHeaderView header;
    header.enableSort(2, true);
    header.setSortRule(2, false);
    header.showSortIcon(2);
    EXPECT_TRUE(header.isSortIndicatorShown());
    EXPECT_EQ(header.sortIndicatorSection(), 2);
    QSignalSpy spy(&header, &ZEVCustomSortHeaderView::SigSortByColumn);
    emit header.sectionClicked(2);
    emit header.sectionClicked(2);
    emit header.sectionClicked(2);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_FALSE(spy.at(0).at(1).toBool());
    EXPECT_TRUE(spy.at(1).at(1).toBool());
    EXPECT_FALSE(spy.at(2).at(1).toBool());
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(ZEVCustom::styleSheet(ZEVCustom::Table).contains(QLatin1String("QTableView")));
}

TEST(ZevControls, LabelElidesToItsWidth)
{
    ZEVCustomLabel label;
    label.resize(60, 20);
    label.show();
    const QString text = QStringLiteral("A very long scheme name that does not fit");
    label.cDisplayElidedText(text);
    EXPECT_EQ(label.cFullText(), text);
    EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
    label.resize(2000, 20);
    EXPECT_EQ(label.text(), text);
}

TEST(ZevControls, ComplexControlGetsGeneratedStyleUnlessTheProgramSetsOne)
{
    ZEVCustomLineEdit edit;
    edit.cSetBackgroundColor(QStringLiteral("#112233"));
    edit.cSetBorderColor(QStringLiteral("#ED7A13"), ZEVCustom::EdgeAll, 2);
    edit.ensurePolished();
    EXPECT_TRUE(edit.styleSheet().contains(QLatin1String("background: #112233")));
    EXPECT_TRUE(edit.styleSheet().contains(QLatin1String(":focus { border-style: solid; border-color: #ED7A13")));
    // The sheet selects this very widget: its background is drawn.
    edit.resize(80, 24);
    const QImage drawn = edit.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor("#112233"));
    edit.setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    edit.cSetBackgroundColor(QStringLiteral("#445566"));
    EXPECT_EQ(edit.styleSheet(), QStringLiteral("QLineEdit { color: red; }"));
}

// A paint device that keeps the texts drawn on it.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QStringList& Texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        default:
            return 96;
        }
    }

private:
    struct Engine : QPaintEngine {
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }
        QStringList texts;
    };
    QSize m_size;
    mutable Engine m_engine;
};

} // namespace

TEST(ZevControls, ACombosTextTooLongForItsFieldEndsInAnEllipsis)
{
    ZEVCustomComboBox combo;
    combo.setFixedSize(175, 32);
    const QString name = QStringLiteral("LoSense SC-Sim (SIM0002)");
    const QString shortName = QStringLiteral("SC2000");
    for (const QString& text : {shortName, name + name}) {
        combo.clear();
        combo.addItem(text);
        combo.setCurrentIndex(0);
        combo.ensurePolished();
        TextRecorder recorder(combo.size());
        combo.render(&recorder);
        ASSERT_EQ(recorder.Texts().size(), 1) << recorder.Texts().join(QLatin1Char('|')).toStdString();
        const QString drawn = recorder.Texts().first();
        if (text == shortName) {
            EXPECT_EQ(drawn, text) << "a text that fits is drawn whole";
            continue;
        }
        EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
        EXPECT_TRUE(text.startsWith(drawn.chopped(1))) << drawn.toStdString();
        EXPECT_LT(combo.fontMetrics().horizontalAdvance(drawn), combo.width() - 20) << "it leaves the arrow free";
    }
}

TEST(ZevControls, DrawnButtonsAndCombosShowTheirWholeTexts)
{
    // A button asks for room for padding, icon and its whole text.
    ZEVCustomPushButton button(QStringLiteral("Communication Setting"));
    button.setIcon(QIcon(QPixmap(8, 8)));
    button.setIconSize(QSize(32, 32));
    const int textWidth = QFontMetrics(button.cFont(0)).horizontalAdvance(button.text());
    EXPECT_GE(button.sizeHint().width(), 16 + 32 + 6 + textWidth);
    // Its minimum keeps that room and Qt's height: a layout never squeezes the text.
    EXPECT_EQ(button.minimumSizeHint().width(), button.sizeHint().width());
    EXPECT_EQ(button.minimumSizeHint().height(), button.sizeHint().height());
    // A new text or font is measured again.
    const auto room = [&] { return 16 + 32 + 6 + QFontMetrics(button.cFont(0)).horizontalAdvance(button.text()); };
    button.setText(QStringLiteral("Communication Setting of the Second Camera"));
    EXPECT_GE(button.sizeHint().width(), room());
    QFont larger = button.cFont(0);
    larger.setPixelSize(30);
    button.cSetFont(larger, 0);
    EXPECT_GE(button.sizeHint().width(), room());
    button.setText(QStringLiteral("OK"));
    EXPECT_LT(button.sizeHint().width(), 16 + 32 + 6 + textWidth) << "a shorter text asks for less";

    // An empty combo draws its placeholder.
    ZEVCustomComboBox combo;
    combo.resize(180, 32);
    const QImage blank = combo.grab().toImage();
    combo.setPlaceholderText(QStringLiteral("Not Connect Camera"));
    EXPECT_NE(combo.grab().toImage(), blank);
    combo.addItem(QStringLiteral("SC2000"));
    combo.setCurrentIndex(0);
    const QImage withItem = combo.grab().toImage();
    combo.setPlaceholderText(QString());
    EXPECT_EQ(combo.grab().toImage(), withItem) << "the placeholder only shows without a current item";
}

TEST(ZevControls, TableColumnsKeepFillingTheWidthWhenOneIsResized)
{
    ZEVCustomTableWidget table(2, 3);
    QHeaderView* header = table.horizontalHeader();
    for (int c = 0; c < 3; ++c)
        header->resizeSection(c, 100);
    table.connetSectionResized(true);
    header->resizeSection(0, 140);
    EXPECT_EQ(header->sectionSize(2), 60) << "the last other column gives up the difference";
    EXPECT_EQ(header->sectionSize(1), 100);
    header->resizeSection(2, 80);
    EXPECT_EQ(header->sectionSize(1), 80) << "resizing the last one adjusts the one before it";

    table.connetSectionResized(false);
    header->resizeSection(0, 100);
    EXPECT_EQ(header->sectionSize(2), 80);
}
