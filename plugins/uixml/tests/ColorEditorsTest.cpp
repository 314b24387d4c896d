// The colour feature's histograms and the white-balance and colour-matrix
// forms on rows read from UI XML snippets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "EditorTestSupport.h"
#include "QHistogramGraphic.h"
#include "TqLoColorEditors.h"
#include "TqLoDeviceValues.h"
#include "TqLoParamAction.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::MakeRow;

QString FormRow(const char* display)
{
    return QStringLiteral(R"(<Node ui_param_display_type="%1" ui_param_name="Form" ui_param_type="String"
        ui_display_en_name="Form"/>)")
        .arg(QLatin1String(display));
}

TEST(FormEditors, WhiteBalanceCellsAreClampedAndTheTextKeepsItsComma)
{
    auto row = MakeRow(FormRow("awb_form"));
    auto* e = dynamic_cast<TqLoAwbFormParamWidget*>(row->editor);
    ASSERT_NE(e, nullptr);
    row->node->pValue->setValue(QStringLiteral("1024,1024,1024,"));
    e->UpdateWidget();
    ParseUIXmlFormWidget* form = e->Form();
    ASSERT_EQ(form->rowCount(), 1);
    ASSERT_EQ(form->columnCount(), 3);
    EXPECT_EQ(form->item(0, 1)->text(), "1024");

    e->EditButton()->click();
    EXPECT_TRUE(form->IsEditMode());
    EXPECT_EQ(e->EditButton()->cStyleSelector(), "LO_Btn_Orangle_Main");
    EXPECT_TRUE(form->item(0, 1)->text().isEmpty()) << "the line edits carry the numbers while editing";
    ZEVCustomLineEdit* g = form->CellEditor(0, 1)->LineEdit();
    EXPECT_EQ(g->text(), "1024");
    g->setText(QStringLiteral("5000"));
    emit g->editingFinished();
    EXPECT_EQ(row->node->value().toString(), "1024,4095,1024,");
    ASSERT_EQ(row->reported().size(), 1);
    EXPECT_EQ(row->reported().first().first, PARAM_ACTION_VALUE_CHANGED);

    // A refresh while editing reaches the line edits only.
    row->node->pValue->setValue(QStringLiteral("1,2,3,"));
    e->UpdateWidget();
    EXPECT_EQ(g->text(), "2");
    EXPECT_TRUE(form->item(0, 1)->text().isEmpty());
    e->EditButton()->click();
    EXPECT_EQ(form->item(0, 1)->text(), "2") << "leaving edit mode copies the numbers back";
    EXPECT_EQ(e->EditButton()->cStyleSelector(), "LO_Btn_Gray_Main");

    // Too few numbers leave the form as it was; an empty cell counts as 0.
    row->node->pValue->setValue(QStringLiteral("7,8,"));
    e->UpdateWidget();
    EXPECT_EQ(form->item(0, 0)->text(), "1");
    e->EditButton()->click();
    form->CellEditor(0, 0)->LineEdit()->clear();
    EXPECT_EQ(form->FormToString(), "0,2,3,");
}

TEST(FormEditors, MatrixCellsShowTwoDecimals)
{
    auto row = MakeRow(FormRow("ccm_form"));
    auto* e = dynamic_cast<TqLoCcmFormParamWidget*>(row->editor);
    ASSERT_NE(e, nullptr);
    row->node->pValue->setValue(QStringLiteral("1.00,0.00,0.00,0.00,1.00,0.00,0.00,0.00,1.00,"));
    e->UpdateWidget();
    ParseUIXmlFormWidget* form = e->Form();
    ASSERT_EQ(form->rowCount(), 3);
    e->EditButton()->click();
    ZEVCustomLineEdit* cell = form->CellEditor(1, 2)->LineEdit();
    cell->setText(QStringLiteral("1.5"));
    emit cell->editingFinished();
    EXPECT_EQ(cell->text(), "1.50");
    EXPECT_EQ(row->node->value().toString(), "1.00,0.00,0.00,0.00,1.00,1.50,0.00,0.00,1.00,");
    form->CellEditor(0, 0)->LineEdit()->setText(QStringLiteral("40"));
    EXPECT_TRUE(form->FormToString().startsWith("15.99,")) << "clamped into the matrix's range";
}

// What the operator types and finishes with Enter or by leaving the cell is
// written as the cell then shows it: a number beyond the range and an
// emptied cell included, never a table that differs from the camera's value.
TEST(FormEditors, FinishingACellOutOfRangeOrEmptyWritesWhatItShows)
{
    struct Case {
        const char* display;
        const char* value;
        const char* typed;
        bool byFocusOut;
        const char* written;
    };
    const Case cases[] = {
        {"ccm_form", "1.00,0.00,0.00,0.00,1.00,0.00,0.00,0.00,1.00,", "40", false,
         "15.99,0.00,0.00,0.00,1.00,0.00,0.00,0.00,1.00,"},
        {"ccm_form", "1.00,0.00,0.00,0.00,1.00,0.00,0.00,0.00,1.00,", "-", true,
         "0.00,0.00,0.00,0.00,1.00,0.00,0.00,0.00,1.00,"},
        {"awb_form", "1024,1024,1024,", "", false, "0,1024,1024,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + " typed '" + c.typed + "'");
        auto row = MakeRow(FormRow(c.display));
        auto* e = dynamic_cast<TqLoFormParamWidget*>(row->editor);
        ASSERT_NE(e, nullptr);
        row->node->pValue->setValue(QString::fromLatin1(c.value));
        e->UpdateWidget();
        e->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(e->window(), 5000));
        e->EditButton()->click();
        ZEVCustomLineEdit* cell = e->Form()->CellEditor(0, 0)->LineEdit();
        cell->setFocus();
        cell->selectAll();
        QTest::keyClick(cell, Qt::Key_Backspace);
        QTest::keyClicks(cell, QString::fromLatin1(c.typed));
        if (c.byFocusOut)
            e->EditButton()->setFocus();
        else
            QTest::keyClick(cell, Qt::Key_Return);
        EXPECT_EQ(row->node->value().toString(), QString::fromLatin1(c.written));
        e->EditButton()->click();
        EXPECT_EQ(e->Form()->item(0, 0)->text(), QString::fromLatin1(c.written).section(QLatin1Char(','), 0, 0));
    }
}

// The form's sheets come with its first show: then the headers and the
// cells wear the table's colours.
TEST(FormEditors, TheFormWearsItsColoursOnceShown)
{
    auto row = MakeRow(FormRow("ccm_form"));
    auto* e = dynamic_cast<TqLoCcmFormParamWidget*>(row->editor);
    ASSERT_NE(e, nullptr);
    ParseUIXmlFormWidget* form = e->Form();
    e->window()->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 5000));
    const QImage image = form->grab().toImage();
    const int right = image.width() - 10;
    EXPECT_EQ(image.pixelColor(right, 14), QColor("#363A42")) << "column header";
    EXPECT_EQ(image.pixelColor(8, 28 + 15), QColor("#363A42")) << "row header";
    EXPECT_EQ(image.pixelColor(right, 28 + 15), QColor("#2A2D34")) << "cell";
}

TEST(ColorFeatureEditor, TheHistogramsTakeTheirBinCounts)
{
    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="colorfeature" ui_param_name="Feature"
        ui_display_en_name="Colour feature"/>)"));
    auto* e = dynamic_cast<TqLoColorFeatureParamWidget*>(row->editor);
    ASSERT_NE(e, nullptr);
    auto* v = row->node->valueAs<ColorFeatureParamValue>();
    for (int i = 0; i < 180; ++i)
        v->mapChannelH[i] = i % 7;
    v->mapChannelI = {{0, 10}, {1, 20}};
    e->UpdateWidget();
    EXPECT_EQ(e->Histogram(0)->GetMaxValue(), 6) << "the 180 hue bins handed over";
    EXPECT_EQ(e->Histogram(2)->GetMaxValue(), 20);
    EXPECT_EQ(e->Histogram(1)->GetMaxValue(), 0) << "no saturation bins";
}

} // namespace
