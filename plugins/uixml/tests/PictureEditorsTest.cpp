// The code-type grid and the hue wheel on rows read from UI XML snippets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "EditorTestSupport.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoPictureEditors.h"
#include "ZEVCustomComboBox.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::MakeRow;
using editortest::Row;

QString CodeRow(const QString& entries)
{
    return QStringLiteral(R"(<Node ui_param_display_type="codeselect_ctrl" ui_display_en_name="Codes">
        <SubNode ui_param_name="CodeMask" ui_param_type="Integer"/>
        <SubNode ui_param_name="CodeKinds" ui_param_type="Enumeration">%1</SubNode></Node>)")
        .arg(entries);
}

const char kFourCodes[] = R"(<EnumEntry Name="QRCode" Value="1" DisplayName="QR"/>
    <EnumEntry Name="Code128" Value="2" DisplayName="Code 128"/>
    <EnumEntry Name="DataMatrix" Value="4" DisplayName="DM"/>
    <EnumEntry Name="EAN13" Value="8" DisplayName="EAN"/>)";

struct CodeRowParts {
    std::unique_ptr<Row> row;
    TqLoCodeSelectWidget* editor = nullptr;
    Node* mask = nullptr;
};

CodeRowParts MakeCodeRow(const QString& entries, qint64 mask)
{
    CodeRowParts p;
    p.row = MakeRow(CodeRow(entries));
    p.editor = dynamic_cast<TqLoCodeSelectWidget*>(p.row->editor);
    p.mask = p.row->node->listChildren.at(0);
    auto* m = p.mask->valueAs<IntegerParamValue>();
    m->nMin = 0;
    m->nMax = 1 << 20;
    m->nValue = mask;
    p.editor->UpdateWidget();
    return p;
}

void ReleaseAt(QWidget* w, const QPoint& at)
{
    QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(CodeSelectEditor, TheGridShowsTheMaskAndClicksOnAPictureChangeIt)
{
    auto p = MakeCodeRow(QString::fromLatin1(kFourCodes), 5);
    CInterCodeWidget* grid = p.editor->Grid();
    ASSERT_EQ(grid->Items().size(), 4u);
    QList<bool> checked;
    for (const auto& item : grid->Items())
        checked << item->bChecked;
    EXPECT_EQ(checked, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(p.editor->ComboBox()->cCustomDisplayText(), "QR;DM");
    EXPECT_EQ(p.editor->ComboBox()->toolTip(), "QR;DM");

    // Cells: a 40-pixel picture gets 55 and the next starts at 81; an
    // 80-pixel one keeps 80 and the next (row two) starts again at 10.
    EXPECT_EQ(grid->Items()[0]->rcIcon, QRect(10, 12, 55, 40));
    EXPECT_EQ(grid->Items()[1]->rcIcon, QRect(81, 12, 80, 40));
    EXPECT_EQ(grid->Items()[2]->rcIcon.topLeft(), QPoint(10, 12 + 40 + 32));
    EXPECT_EQ(grid->height(), 84 + 40 + 34);

    const QRect second = grid->Items()[1]->rcIcon;
    ReleaseAt(grid, second.center());
    EXPECT_EQ(p.mask->value().toLongLong(), 7);
    ASSERT_EQ(p.row->reported().size(), 1);
    EXPECT_EQ(p.row->reported().first(), qMakePair(int(PARAM_ACTION_VALUE_CHANGED), p.mask)) << "the mask node reports";
    ReleaseAt(grid, second.center());
    EXPECT_EQ(p.mask->value().toLongLong(), 5);
    // The text below a picture and the gap between cells do nothing.
    ReleaseAt(grid, QPoint(second.center().x(), second.bottom() + 10));
    ReleaseAt(grid, QPoint(second.left() - 4, second.center().y()));
    EXPECT_EQ(p.row->reported().size(), 2);
}

TEST(CodeSelectEditor, OddCountsEmptyMarksAndChineseTexts)
{
    const QString three = QStringLiteral(R"(<EnumEntry Name="Code128" Value="1" DisplayName="Code 128"/>
        <EnumEntry Name="QRCode" Value="2" DisplayName="QR"/>
        <EnumEntry Name="EAN13" Value="4" DisplayName="EAN"/>)");
    // An entry's Chinese text is the camera's translation of its name.
    FeatureTranslateMap() = {{"EAN13", {"EAN", "商品码"}}};
    auto p = MakeCodeRow(three, 0);
    FeatureTranslateMap().clear();
    CInterCodeWidget* grid = p.editor->Grid();
    EXPECT_EQ(grid->height(), grid->Items()[2]->rcIcon.top() + 40 + 34) << "the third cell alone in its row";
    EXPECT_EQ(grid->Items()[1]->rcIcon.left(), 10 + 80 + 8);
    EXPECT_TRUE(p.editor->ComboBox()->cCustomDisplayText().isEmpty());

    editortest::LanguageScope chinese(true);
    p.editor->UpdateWidget();
    EXPECT_EQ(grid->Items()[2]->strText, "商品码");
    EXPECT_EQ(grid->Items()[0]->strText, "Code 128") << "no Chinese text: the English one";
}

// Captions longer than their cell ("Data Matrix" under a 40-pixel picture)
// are drawn whole: each in a rectangle as wide as it needs, inside the
// grid, under its picture, and clear of its neighbour's.
TEST(CodeSelectEditor, CaptionsAreDrawnWhole)
{
    const QString named = QStringLiteral(R"(<EnumEntry Name="QRCode" Value="1" DisplayName="QR code"/>
        <EnumEntry Name="DataMatrix" Value="2" DisplayName="Data Matrix"/>
        <EnumEntry Name="Code128" Value="4" DisplayName="Code 128"/>
        <EnumEntry Name="Code39" Value="8" DisplayName="Code 39"/>
        <EnumEntry Name="EAN13" Value="16" DisplayName="EAN-13"/>)");
    auto p = MakeCodeRow(named, 31);
    CInterCodeWidget* grid = p.editor->Grid();
    ASSERT_EQ(grid->Items().size(), 5u);
    for (size_t i = 0; i < grid->Items().size(); ++i) {
        const CODE_ITEM& item = *grid->Items()[i];
        SCOPED_TRACE(item.strText.toStdString());
        EXPECT_GE(item.rcText.width(), grid->fontMetrics().horizontalAdvance(item.strText));
        EXPECT_TRUE(grid->rect().contains(item.rcText));
        EXPECT_GT(item.rcText.top(), item.rcIcon.bottom());
        EXPECT_NEAR(item.rcText.center().x(), item.rcIcon.center().x(), 12);
        if (i % 2) {
            EXPECT_FALSE(item.rcText.intersects(grid->Items()[i - 1]->rcText)) << "overlaps its neighbour";
        }
    }

    // Wider than twice its distance to the grid's edge: shifted inside.
    auto wide = MakeCodeRow(QStringLiteral(R"(<EnumEntry Name="DataMatrix" Value="1" DisplayName="Data Matrix ECC 200"/>)"), 1);
    const CODE_ITEM& only = *wide.editor->Grid()->Items().at(0);
    EXPECT_TRUE(wide.editor->Grid()->rect().contains(only.rcText));
    EXPECT_GE(only.rcText.width(), wide.editor->Grid()->fontMetrics().horizontalAdvance(only.strText));
}

// --- Hue wheel -----------------------------------------------------------------------------

const char kHueRow[] = R"(<Node ui_param_display_type="rangcircle" ui_display_en_name="Hue">
    <SubNode ui_param_name="HueLow" ui_param_type="Integer"/>
    <SubNode ui_param_name="HueHigh" ui_param_type="Integer"/></Node>)";

void Mouse(QWidget* w, QEvent::Type type, const QPoint& at)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(ColorRangeEditor, HandlesColoursAndOneReportPerDrag)
{
    EXPECT_EQ(CColorRangeWidget::HueToPoint(30), QPoint(52, -30));
    EXPECT_EQ(CColorRangeWidget::HueToPoint(90), QPoint(0, -60));
    EXPECT_EQ(CColorRangeWidget::HueColor(30), QColor(255, 127, 0));
    EXPECT_EQ(CColorRangeWidget::HueColor(180), QColor(0, 255, 255));
    EXPECT_EQ(CColorRangeWidget::HueColor(240), QColor(0, 0, 255));

    auto row = MakeRow(QString::fromLatin1(kHueRow));
    auto* e = dynamic_cast<TqLoColorRangeParamWidget*>(row->editor);
    ASSERT_NE(e, nullptr);
    Node* low = row->node->listChildren.at(0);
    for (Node* n : row->node->listChildren) {
        auto* v = n->valueAs<IntegerParamValue>();
        v->nMin = 0;
        v->nMax = 359;
    }
    low->valueAs<IntegerParamValue>()->nValue = 30;
    row->node->listChildren.at(1)->valueAs<IntegerParamValue>()->nValue = 90;
    e->UpdateWidget();
    CColorRangeWidget* wheel = e->Wheel();
    EXPECT_EQ(wheel->LowerOffset(), QPoint(52, -30));

    // A press outside both handles starts nothing.
    QSignalSpy minH(wheel, &CColorRangeWidget::sigSendMinH);
    const QPoint centre = CColorRangeWidget::Centre();
    Mouse(wheel, QEvent::MouseButtonPress, centre);
    Mouse(wheel, QEvent::MouseMove, centre + QPoint(0, -60));
    Mouse(wheel, QEvent::MouseButtonRelease, centre + QPoint(0, -60));
    EXPECT_EQ(minH.count(), 0);
    EXPECT_TRUE(row->actions->isEmpty());

    // A quarter turn counter-clockwise from 30: about 120, one report on release.
    const QPoint handle = centre + QPoint(52, -30);
    Mouse(wheel, QEvent::MouseButtonPress, handle);
    Mouse(wheel, QEvent::MouseMove, centre + QPoint(-10, -60));
    Mouse(wheel, QEvent::MouseMove, centre + QPoint(-30, -52));
    EXPECT_EQ(minH.count(), 0) << "nothing while dragging";
    Mouse(wheel, QEvent::MouseButtonRelease, centre + QPoint(-30, -52));
    ASSERT_EQ(minH.count(), 1);
    EXPECT_NEAR(minH.first().at(0).toInt(), 120, 2);
    ASSERT_EQ(row->reported().size(), 1);
    EXPECT_EQ(row->reported().first(), qMakePair(int(PARAM_ACTION_VALUE_CHANGED), low));
    EXPECT_NEAR(low->value().toLongLong(), 120, 2);
}

} // namespace
