// The add-tool pages: tool icons and their names, the description pane that
// follows the mouse, feature cards and their pages, in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "ToolBoxTestSupport.h"
#include "TqLoAddToolItemDesc.h"
#include "TqLoAddToolListWidget.h"
#include "TqLoAddToolOneItem.h"
#include "TqLoAddToolOnePage.h"
#include "TqLoBackFeatrueWidget.h"
#include "TqLoFeatureWidget.h"
#include "ZEVCustomDynamicWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomPushButton.h"

using TqLoToolBox::BaseToolInfo;

namespace {

BaseToolInfo Tool(const QString& name, const QString& en, const QString& cn)
{
    BaseToolInfo t;
    t.strModuleName = name;
    t.strDisplayName = en;
    t.strDisplayNameCn = cn;
    t.strDescription = en + " finds things";
    t.strDescriptionCn = cn + QString::fromUtf8("查找");
    t.strClassfyFeature = "Presence";
    t.strClassfyFeatureCn = QString::fromUtf8("有无检测");
    return t;
}

const QList<BaseToolInfo> kTools = {Tool("blobcount", "Blob count", QString::fromUtf8("斑点计数")),
                                    Tool("edgefind", "Edge position", QString::fromUtf8("边缘位置"))};

TqLoAddToolOneItem* ItemOf(const TqLoAddToolOnePage& page, int index)
{
    return qobject_cast<TqLoAddToolOneItem*>(page.Items().value(index));
}

TEST(AddToolPages, HoverShowsTheToolAndLeavingBringsTheHintBack)
{
    TqLoAddToolOnePage page(kTools, false, QString());
    page.resize(772, 512);
    page.show();
    TqLoAddToolItemDesc* pane = page.DescriptionPane();
    EXPECT_EQ(pane->PicturePath(), ":/Client/ToolBox/toolDescription.png");
    EXPECT_TRUE(pane->Title().isEmpty());

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(ItemOf(page, 1), &enter);
    EXPECT_EQ(pane->PicturePath(), ":Client/ToolBox/en_picture_edgefind.png");
    EXPECT_FALSE(QImage(pane->PicturePath()).isNull());
    EXPECT_EQ(pane->Title(), "Edge position");
    EXPECT_EQ(pane->Description(), "Edge position finds things");

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(ItemOf(page, 1), &leave);
    EXPECT_EQ(pane->PicturePath(), ":/Client/ToolBox/toolDescription.png");
    EXPECT_TRUE(pane->Title().isEmpty() && pane->Description().isEmpty());
}

TEST(AddToolPages, ChineseShowsTheChineseNamesAndPictures)
{
    toolboxtest::LanguageScope chinese(true);
    TqLoAddToolOnePage page(kTools, false, QString());
    EXPECT_EQ(ItemOf(page, 0)->ShownText(), QString::fromUtf8("斑点计数"));
    page.DescriptionPane()->ShowTool(kTools[0]);
    EXPECT_EQ(page.DescriptionPane()->PicturePath(), ":Client/ToolBox/picture_blobcount.png");
    EXPECT_FALSE(QImage(page.DescriptionPane()->PicturePath()).isNull());
    EXPECT_EQ(page.DescriptionPane()->Title(), QString::fromUtf8("斑点计数"));
    EXPECT_EQ(page.DescriptionPane()->Description(), kTools[0].strDescriptionCn);
    EXPECT_EQ(page.SelectorButton()->text(), QString::fromUtf8("图像特征选择器 >"));
}

TEST(AddToolPages, ANameWiderThanTheItemTakesTwoLinesThenEndsInAnEllipsis)
{
    const struct {
        const char* name;
        const char* shown; // "..." the ellipsis
    } names[] = {{"Blob count", "Blob count"},
                 {"Anomaly detection", "Anomaly\ndetection"},
                 {"Character recognition", "Character\nrecognition"},
                 {"Very long name of a counting tool for parts, marks and holes", nullptr}};
    for (const auto& n : names) {
        const QString name = QString::fromLatin1(n.name);
        TqLoAddToolOneItem item(Tool("blobcount", name, name));
        EXPECT_EQ(item.size(), QSize(120, 120));
        const QFontMetrics metrics(item.font());
        const QStringList lines = item.ShownText().split(QLatin1Char('\n'));
        EXPECT_LE(lines.size(), 2) << n.name;
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), 116) << qPrintable(line);
        // Both lines whole, descenders included, inside the item and below the icon.
        const QRect text = item.TextRect();
        EXPECT_TRUE(item.rect().contains(text)) << n.name;
        EXPECT_GE(text.height(), metrics.boundingRect(text, Qt::AlignHCenter | Qt::AlignTop, item.ShownText()).height())
            << n.name;
        EXPECT_LE(item.IconRect().bottom(), text.top()) << n.name;
        EXPECT_GE(item.IconRect().top(), 0) << n.name;
        if (n.shown)
            EXPECT_EQ(item.ShownText(), QString::fromLatin1(n.shown)) << "whole words, nothing cut";
        else
            EXPECT_TRUE(item.ShownText().endsWith(QChar(0x2026))) << qPrintable(item.ShownText());
    }
}

TEST(AddToolPages, FeatureCardsTakeOneOrTwoLinesAsTheirDescriptionNeeds)
{
    const QString shortText = "Marks";
    const QString longText = "Parts, marks and holes that are there or missing on the part";
    TqLoFeatureWidget oneLine("Presence", shortText);
    TqLoFeatureWidget twoLines("Presence", longText);
    const QFontMetrics metrics(oneLine.DescriptionLabel()->font());
    ASSERT_LT(metrics.horizontalAdvance(shortText), 180);
    ASSERT_GE(metrics.horizontalAdvance(longText), 180);
    EXPECT_EQ(oneLine.DescriptionLabel()->height(), 18);
    EXPECT_EQ(twoLines.DescriptionLabel()->height(), 34);
    EXPECT_EQ(oneLine.layout()->itemAt(0)->layout()->contentsMargins(), QMargins(17, 24, 0, 24));
    EXPECT_EQ(twoLines.layout()->itemAt(0)->layout()->contentsMargins(), QMargins(17, 16, 0, 16));
}

TEST(AddToolPages, FeatureCardLeadsToItsPageAndTheHeaderBack)
{
    TqLoAddToolListWidget selector;
    auto* page = new TqLoAddToolOnePage(kTools, true, "Presence", &selector);
    selector.AddFeature("Presence", "Presence", page);
    selector.AddFeature("Presence", "Presence", page);
    selector.show();
    ASSERT_EQ(selector.FeatureGrid()->count(), 2);
    auto* card = qobject_cast<TqLoFeatureWidget*>(selector.FeatureGrid()->itemWidget(selector.FeatureGrid()->item(0)));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Picture()->isRunning()) << "shown cards animate";

    QTest::mouseClick(card, Qt::LeftButton); // the card passes the click on to its grid
    QApplication::processEvents();
    EXPECT_EQ(selector.Stack()->currentWidget(), page);
    EXPECT_TRUE(page->Header()->isVisible());
    EXPECT_EQ(page->Header()->Title(), "Presence");
    EXPECT_FALSE(page->Header()->Description().isEmpty()) << "from the catalogue";
    EXPECT_EQ(page->SelectorButton(), nullptr) << "no Try row on feature pages";

    QSignalSpy added(page, &TqLoAddToolOnePage::sigAddTool);
    QWidget* icon = page->Items().value(1);
    QTest::mouseClick(icon, Qt::LeftButton);
    QTest::mouseDClick(icon, Qt::LeftButton); // the icon passes it on to its grid
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.first().first().value<BaseToolInfo>().strModuleName, "edgefind");

    QTest::mouseClick(page->Header()->BackButton(), Qt::LeftButton);
    EXPECT_EQ(selector.Stack()->currentWidget(), selector.GridPage()) << "one connection, one way back";
}

TEST(AddToolPages, CategoryPagesOfferTheSelectorAndNoHeader)
{
    TqLoAddToolOnePage page(kTools, false, QString());
    page.show();
    EXPECT_FALSE(page.Header()->isVisible());
    ASSERT_NE(page.SelectorButton(), nullptr);
    EXPECT_TRUE(page.SelectorButton()->isVisible());
    EXPECT_EQ(page.SelectorButton()->text(), "Image Feature Selector >");
    QSignalSpy selector(&page, &TqLoAddToolOnePage::sigFeatureSeachClick);
    QTest::mouseClick(page.SelectorButton(), Qt::LeftButton);
    EXPECT_EQ(selector.count(), 1);
}

} // namespace
