// The IO settings page and its line table: which triple each edit sends,
// that filling sends nothing (also when the host refills inside an editor's
// own signal), how rows, editors and the output type follow the fills, and
// the texts after a language change.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <functional>

#include "TableView.h"
#include "TqLoIOSettingWidget.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSpinBox.h"
#include "lotqr/testsupport/LanguageScope.h"

namespace {

struct Triple {
    ParamType type;
    QString node;
    int value;
    bool operator==(const Triple& o) const { return type == o.type && node == o.node && value == o.value; }
};
using Triples = QList<Triple>;

void PrintTo(const Triple& t, std::ostream* os)
{
    *os << "(" << int(t.type) << ", " << t.node.toStdString() << ", " << t.value << ")";
}

// An input line with a trigger activation and a debounce time.
IOLineInfo InputLine(int n, const QString& activation = QStringLiteral("RisingEdge"), const QString& debounce = "50")
{
    IOLineInfo line;
    line.strLineName = QStringLiteral("LINE%1").arg(n);
    line.strLineMode = QStringLiteral("Input");
    line.mapLineModeEntries = {{0, "Input"}, {2, "Output"}};
    line.strTriggerActivation = activation;
    line.mapTriggerActivationEntries = {{0, "RisingEdge"}, {1, "FallingEdge"}, {3, "AnyEdge"}};
    line.strDebouncerTime = debounce;
    line.listDebouncerRange = QStringList{"1", "5000", "1"};
    return line;
}

IOLineInfo OutputLine(int n)
{
    IOLineInfo line;
    line.strLineName = QStringLiteral("LINE%1").arg(n);
    line.strLineMode = QStringLiteral("Output");
    line.mapLineModeEntries = {{0, "Input"}, {2, "Output"}};
    line.strLineExtra = QStringLiteral("PNP");
    return line;
}

QList<IOLineInfo> CameraLines()
{
    return {InputLine(0), InputLine(1), OutputLine(2), OutputLine(3)};
}

class IOSettingPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&page, &TqLoIOSettingWidget::SigSendNodeValue,
                         [this](ParamType type, QString node, int value) { sent << Triple{type, node, value}; });
        Fill();
    }

    // As the host fills the page.
    void Fill(const QStringList& outputTypes = {"PNP", "NPN"}, const QString& outputType = "PNP",
              QList<IOLineInfo> lines = CameraLines(), int rows = 4)
    {
        page.SetOutputTypeItems(outputTypes, outputType);
        page.SetSyncTimeInfo({"0", "1000", "5"}, "20");
        page.SetLineCount(rows);
        page.SetLineInfoList(lines);
    }

    TableView* Table() const { return page.findChild<TableView*>(); }
    ZEVCustomComboBox* OutputTypes() const
    {
        for (auto* combo : page.findChildren<ZEVCustomComboBox*>())
            if (combo->parent() == &page)
                return combo;
        return nullptr;
    }
    template <class Editor>
    Editor* Cell(int row, int column) const
    {
        return qobject_cast<Editor*>(Table()->cellWidget(row, column));
    }
    QString Text(int row, int column) const
    {
        QTableWidgetItem* item = Table()->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    ZEVCustomLabel* Label(const QString& text) const
    {
        for (auto* label : page.findChildren<ZEVCustomLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (label->text() == text)
                return label;
        return nullptr;
    }

    TqLoIOSettingWidget page;
    Triples sent;
};

TEST_F(IOSettingPage, EachEditSendsItsTriple)
{
    ASSERT_TRUE(sent.isEmpty()) << "filling sends nothing";
    auto* slider = page.findChild<ZEVCustomSliderSpinBox*>();
    ASSERT_NE(slider, nullptr);
    auto* save = page.findChild<ZEVCustomPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(save, nullptr);
    struct Case {
        const char* what;
        std::function<void()> edit;
        Triple expected;
    };
    const Case cases[] = {
        {"second output type", [&] { OutputTypes()->setCurrentIndex(1); }, {PARAM_TYPE_ENUM, "IOPolarity", 1}},
        {"slider released", [&] { slider->getSpinBox()->stepBy(2); }, {PARAM_TYPE_INT, "LineBackTime", 30}},
        {"Save", [&] { QTest::mouseClick(save, Qt::LeftButton); }, {PARAM_TYPE_COMMAND, "CommandTriConfirm", 0}},
        {"cancel", [&] { page.EmitCancelTrigger(); }, {PARAM_TYPE_COMMAND, "CommandTriCancel", 0}},
        {"mode", [&] { Cell<ZEVCustomComboBox>(1, 1)->setCurrentText("Output"); }, {PARAM_TYPE_ENUM, "Line1Mode", 2}},
        {"trigger", [&] { Cell<ZEVCustomComboBox>(0, 2)->setCurrentText("AnyEdge"); },
         {PARAM_TYPE_ENUM, "Line0TriggerActivation", 2}},
        {"filter",
         [&] {
             Cell<ZEVCustomDoubleSpinBox>(0, 3)->setDecimals(1);
             Cell<ZEVCustomDoubleSpinBox>(0, 3)->setValue(12.7);
         },
         {PARAM_TYPE_INT, "Line0DebouncerTime", 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        c.edit();
        EXPECT_EQ(sent, Triples{c.expected});
    }
}

TEST_F(IOSettingPage, FillsShowTheLinesAndSendNothing)
{
    EXPECT_EQ(Table()->height(), 4 * 38 + 34);
    EXPECT_EQ(Text(0, 0), "LINE0");
    EXPECT_EQ(Cell<ZEVCustomComboBox>(0, 1)->currentText(), "Input");
    EXPECT_EQ(Cell<ZEVCustomComboBox>(0, 1)->itemData(1).toInt(), 2);
    EXPECT_EQ(Cell<ZEVCustomComboBox>(0, 2)->count(), 3);
    EXPECT_EQ(Cell<ZEVCustomDoubleSpinBox>(0, 3)->value(), 50);
    EXPECT_EQ(Cell<ZEVCustomDoubleSpinBox>(0, 3)->maximum(), 5000);
    EXPECT_EQ(Text(0, 4), "--");
    EXPECT_EQ(Cell<ZEVCustomComboBox>(2, 1)->currentText(), "Output");
    EXPECT_EQ(Cell<ZEVCustomComboBox>(2, 2), nullptr);
    EXPECT_EQ(Text(2, 2), "--");
    EXPECT_EQ(Text(2, 3), "--");
    EXPECT_EQ(Text(2, 4), "PNP");

    // Other current items and values: still nothing sent; editors are reused
    // and connected once, so one change sends one triple.
    ZEVCustomComboBox* trigger = Cell<ZEVCustomComboBox>(1, 2);
    QList<IOLineInfo> changed = CameraLines();
    changed[1] = InputLine(1, "FallingEdge", "70");
    changed[0].strLineMode = QStringLiteral("Output");
    Fill({"PNP", "NPN"}, "NPN", changed);
    Fill({"PNP", "NPN"}, "NPN", changed);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(Cell<ZEVCustomComboBox>(1, 2), trigger);
    EXPECT_EQ(trigger->currentText(), "FallingEdge");
    EXPECT_EQ(Cell<ZEVCustomDoubleSpinBox>(1, 3)->value(), 70);
    EXPECT_EQ(OutputTypes()->currentText(), "NPN");
    trigger->setCurrentText("RisingEdge");
    EXPECT_EQ(sent, (Triples{{PARAM_TYPE_ENUM, "Line1TriggerActivation", 0}}));
}

TEST_F(IOSettingPage, ALineTurnedOutputLosesItsTriggerAndFilterEditors)
{
    QPointer<QWidget> trigger = Cell<ZEVCustomComboBox>(0, 2);
    QPointer<QWidget> filter = Cell<ZEVCustomDoubleSpinBox>(0, 3);
    QList<IOLineInfo> lines = CameraLines();
    lines[0] = OutputLine(0);
    Fill({"PNP", "NPN"}, "PNP", lines);
    EXPECT_EQ(Table()->cellWidget(0, 2), nullptr);
    EXPECT_EQ(Table()->cellWidget(0, 3), nullptr);
    EXPECT_EQ(Text(0, 2), "--");
    EXPECT_EQ(Text(0, 3), "--");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(trigger.isNull());
    EXPECT_TRUE(filter.isNull());
    // Input again: new editors.
    Fill();
    ASSERT_NE(Cell<ZEVCustomComboBox>(0, 2), nullptr);
    EXPECT_EQ(Cell<ZEVCustomComboBox>(0, 2)->currentText(), "RisingEdge");
    EXPECT_TRUE(sent.isEmpty());
}

// The host fills again before the view's deferred deletes run (a close
// without "Save", then the page opened again inside the dialog's own loop):
// a line back to Output shows "--" alone, and the editors it had neither
// show nor send.
TEST_F(IOSettingPage, ALineBackToOutputShowsNoEditorEvenBeforeItsEditorsAreDeleted)
{
    QList<IOLineInfo> lines = CameraLines();
    lines[3] = InputLine(3);
    Fill({"PNP", "NPN"}, "PNP", lines);
    QPointer<ZEVCustomComboBox> trigger = Cell<ZEVCustomComboBox>(3, 2);
    QPointer<ZEVCustomDoubleSpinBox> filter = Cell<ZEVCustomDoubleSpinBox>(3, 3);
    ASSERT_TRUE(trigger && filter);
    page.show();
    Fill();
    EXPECT_EQ(Text(3, 2), "--");
    EXPECT_EQ(Text(3, 3), "--");
    for (int column : {2, 3}) {
        const QRect cell = Table()->visualRect(Table()->model()->index(3, column));
        for (QWidget* editor : Table()->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(editor->isVisible() && editor->geometry().intersects(cell))
                << "column " << column << ": " << editor->metaObject()->className();
    }
    if (filter)
        filter->setValue(80);
    if (trigger)
        trigger->setCurrentIndex(2);
    EXPECT_TRUE(sent.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(trigger.isNull());
    EXPECT_TRUE(filter.isNull());
}

// The table is light: a list editor keeps the row's dark text under the
// pointer and with its list open, and its list is light too.
TEST_F(IOSettingPage, ListEditorsKeepTheRowsTextInEveryStateAndALightList)
{
    for (const auto& [row, column] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{3, 1}}) {
        auto* list = Cell<ZEVCustomComboBox>(row, column);
        ASSERT_NE(list, nullptr);
        for (int state : {0, 1, 2})
            EXPECT_EQ(list->cAttributeValue(QStringLiteral("FontColor"), state), "#464B57") << row << column << state;
        EXPECT_TRUE(list->view()->parentWidget()->styleSheet().contains("background:#FFFFFF"));
    }
}

TEST_F(IOSettingPage, RowsAndRecordsThatDoNotMeet)
{
    // An unknown mode text sends 0.
    emit Cell<ZEVCustomComboBox>(3, 1)->currentTextChanged(QStringLiteral("Bidirectional"));
    EXPECT_EQ(sent, (Triples{{PARAM_TYPE_ENUM, "Line3Mode", 0}}));

    // Two records for four rows: rows 2 and 3 keep what they showed, and
    // their editors, without a record, send nothing.
    sent.clear();
    Fill({"PNP"}, "PNP", {InputLine(0), OutputLine(1)});
    EXPECT_EQ(Text(2, 4), "PNP");
    EXPECT_EQ(Cell<ZEVCustomComboBox>(2, 1)->currentText(), "Output");
    Cell<ZEVCustomComboBox>(2, 1)->setCurrentText("Input");
    EXPECT_TRUE(sent.isEmpty());

    // Five records for two rows: the rest are not shown.
    Fill({"PNP"}, "PNP", {InputLine(0), InputLine(1), InputLine(2), InputLine(3), InputLine(4)}, 2);
    EXPECT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(Table()->height(), 2 * 38 + 34);
    EXPECT_EQ(Text(1, 0), "LINE1");
}

TEST_F(IOSettingPage, OutputTypeListFollowsItsItems)
{
    ZEVCustomComboBox* types = OutputTypes();
    ASSERT_NE(types, nullptr);
    page.show();
    // The current item by its text, else the first; refilling sends nothing.
    Fill({"NPN", "PNP", "Push-pull"}, "Push-pull");
    EXPECT_EQ(types->currentIndex(), 2);
    Fill({"NPN", "PNP"}, "Unknown");
    EXPECT_EQ(types->currentIndex(), 0);
    types->setCurrentIndex(1);
    ASSERT_EQ(sent, (Triples{{PARAM_TYPE_ENUM, "IOPolarity", 1}}));
    sent.clear();

    Fill({}, QString());
    EXPECT_TRUE(types->isHidden());
    EXPECT_TRUE(Label("IO Output Type")->isHidden());
    EXPECT_TRUE(Table()->isColumnHidden(TableView::ColumnPolar));
    EXPECT_EQ(types->count(), 2);
    EXPECT_EQ(page.GetOutputTypeIndex(), 1);

    Fill({"PNP", "NPN"}, "PNP");
    EXPECT_FALSE(types->isHidden());
    EXPECT_FALSE(Label("IO Output Type")->isHidden());
    EXPECT_FALSE(Table()->isColumnHidden(TableView::ColumnPolar));
    EXPECT_EQ(page.GetOutputTypeIndex(), 0);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(IOSettingPage, SyncTimeTakesTheHostsNumbers)
{
    auto* slider = page.findChild<ZEVCustomSliderSpinBox*>();
    page.SetSyncTimeInfo({"10", "500", "5"}, "125");
    EXPECT_EQ(slider->cGetValue(), 125);
    EXPECT_EQ(slider->getSpinBox()->maximum(), 500);
    // Fewer than three texts, or texts that are no numbers: 0 for each.
    page.SetSyncTimeInfo({"x", "200"}, "oops");
    EXPECT_EQ(slider->getSpinBox()->minimum(), 0);
    EXPECT_EQ(slider->cGetValue(), 0);
    EXPECT_TRUE(sent.isEmpty()) << "only a released value is sent";
}

// The host writes each edit and refills the whole page inside the editor's
// own signal; the refill must neither send again nor pull an editor from
// under its own signal.
TEST_F(IOSettingPage, HostRefillingInsideTheEditorsSignalSendsOneTriple)
{
    QList<IOLineInfo> lines = CameraLines();
    QObject::connect(&page, &TqLoIOSettingWidget::SigSendNodeValue, [&](ParamType, QString node, int value) {
        if (node == "Line0Mode")
            lines[0] = value == 2 ? OutputLine(0) : InputLine(0);
        if (node == "Line1TriggerActivation")
            lines[1].strTriggerActivation = lines[1].mapTriggerActivationEntries.values().value(value);
        Fill({"PNP", "NPN"}, node == "IOPolarity" ? "NPN" : "PNP", lines);
    });
    Cell<ZEVCustomComboBox>(0, 1)->setCurrentText("Output");
    Cell<ZEVCustomComboBox>(1, 2)->setCurrentText("AnyEdge");
    OutputTypes()->setCurrentIndex(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sent, (Triples{{PARAM_TYPE_ENUM, "Line0Mode", 2},
                             {PARAM_TYPE_ENUM, "Line1TriggerActivation", 2},
                             {PARAM_TYPE_ENUM, "IOPolarity", 1}}));
    EXPECT_EQ(Text(0, 2), "--");
    EXPECT_EQ(Cell<ZEVCustomComboBox>(1, 2)->currentText(), "AnyEdge");
    EXPECT_EQ(OutputTypes()->currentText(), "NPN");
}

TEST_F(IOSettingPage, LanguageChangeSetsTheTextsAgainAndKeepsTheValues)
{
    const auto headers = [&] {
        QStringList texts;
        for (int c = 0; c < TableView::ColumnCount; ++c)
            texts << Table()->horizontalHeaderItem(c)->text();
        return texts;
    };
    const auto texts = [&] {
        QStringList all;
        for (auto* label : page.findChildren<ZEVCustomLabel*>(QString(), Qt::FindDirectChildrenOnly))
            all << label->text();
        all << page.findChild<ZEVCustomPushButton*>(QString(), Qt::FindDirectChildrenOnly)->text();
        return all;
    };
    EXPECT_EQ(headers(), (QStringList{"IO", "IO Type", "Trigger Type", "Filter Time(us)", "Polar"}));
    EXPECT_EQ(texts(), (QStringList{"Basic Setting", "IO Output Type", "IO SyncTime(us)", "IO Control", "Save"}));
    {
        lotqr::test::LanguageScope chinese(true, QStringLiteral("tqloiosetting_zh.qm"));
        QCoreApplication::processEvents();
        EXPECT_EQ(headers(), (QStringList{"IO", "IO类型", "触发类型", "滤波时间(us)", "极性"}));
        EXPECT_EQ(texts(), (QStringList{"基本设置", "IO输出类型", "IO同步时间(us)", "IO控制", "保存"}));
        EXPECT_EQ(Cell<ZEVCustomComboBox>(0, 2)->currentText(), "RisingEdge");
        EXPECT_EQ(Cell<ZEVCustomDoubleSpinBox>(0, 3)->value(), 50);
        EXPECT_EQ(page.findChild<ZEVCustomSliderSpinBox*>()->cGetValue(), 20);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(texts().last(), "Save");
    EXPECT_TRUE(sent.isEmpty());
}

} // namespace
