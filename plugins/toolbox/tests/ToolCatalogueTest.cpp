// The catalogue reader over documents given as devices, and the
// application's own catalogue resource with its pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "TqLoToolCatalogue.h"

namespace {

ToolCatalogue Parse(const QByteArray& xml, bool* ok = nullptr)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    ToolCatalogue catalogue;
    const bool parsed = ParseToolCatalogue(buffer, &catalogue);
    if (ok)
        *ok = parsed;
    return catalogue;
}

TEST(ToolCatalogue, ReadsEachChildThatIsThere)
{
    bool ok = false;
    const ToolCatalogue c = Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<Anything>
  <ToolCategory name="Count"><Image>:/a.png</Image></ToolCategory>
  <Group>
    <ToolFeature name="Presence">
      <Description:en>first en</Description:en><Description:cn>首个</Description:cn>
      <Image>one.png</Image><Image:Click>one_click.png</Image:Click><Other>x</Other>
    </ToolFeature>
  </Group>
  <ToolFeature name="Presence"><Description:en>second en</Description:en></ToolFeature>
  <ToolFeature name="Empty"></ToolFeature>
  <ToolFeature><Description:en>no name</Description:en></ToolFeature>
  <ToolCategory name="Twice"><Description:en>a</Description:en><Description:en>b</Description:en></ToolCategory>
</Anything>)",
                                  &ok);
    ASSERT_TRUE(ok);

    const ToolCatalogueInfo count = c.categories.value("Count");
    EXPECT_EQ(count.strImage, ":/a.png");
    EXPECT_TRUE(count.strDescription.isEmpty() && count.strDescriptionCn.isEmpty() && count.strImageClick.isEmpty());

    const ToolCatalogueInfo presence = c.features.value("Presence");
    EXPECT_EQ(presence.strDescription, "second en") << "the last element that gives a field wins";
    EXPECT_EQ(presence.strDescriptionCn, QString::fromUtf8("首个")) << "a field the later element lacks stays";
    EXPECT_EQ(presence.strImage, "one.png");
    EXPECT_EQ(presence.strImageClick, "one_click.png");

    EXPECT_FALSE(c.features.contains("Empty")) << "an element without the four children adds nothing";
    EXPECT_EQ(c.features.value(QString()).strDescription, "no name") << "a missing name is the empty name";
    EXPECT_EQ(c.categories.value("Twice").strDescription, "a") << "the first of several children counts";
    EXPECT_FALSE(c.features.contains("Count")) << "categories and features are apart";
    EXPECT_FALSE(c.categories.contains("Presence"));
}

TEST(ToolCatalogue, BadDocumentsLeaveItEmpty)
{
    struct Case {
        const char* what;
        QByteArray xml;
    } const cases[] = {
        {"malformed", "<ToolBox><ToolCategory name=\"Count\"><Image>a.png</Image></ToolBox>"},
        {"empty", ""},
        {"not XML", "\xff\xfe binary \x01"},
    };
    for (const Case& c : cases) {
        bool ok = true;
        const ToolCatalogue catalogue = Parse(c.xml, &ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(catalogue.categories.isEmpty() && catalogue.features.isEmpty()) << c.what;
    }
    QFile missing(QStringLiteral(":/Client/ClientCfgXml/no_such_catalogue.xml"));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    ToolCatalogue catalogue;
    catalogue.categories.insert("stale", ToolCatalogueInfo());
    EXPECT_FALSE(ParseToolCatalogue(missing, &catalogue)) << "a resource that cannot be opened";
    EXPECT_TRUE(catalogue.categories.isEmpty());
}

TEST(ToolCatalogue, ApplicationResourceDescribesTheCamerasGroups)
{
    EXPECT_EQ(GetToolCategoryInfo("Count").strDescription, "Count");
    EXPECT_EQ(GetToolCategoryInfo("Match").strDescriptionCn, QString::fromUtf8("匹配"));
    const ToolCatalogueInfo& presence = GetToolFeatureInfo("Presence");
    EXPECT_FALSE(presence.strDescription.isEmpty());
    EXPECT_FALSE(QImage(presence.strImage).isNull()) << presence.strImage.toStdString();
    EXPECT_TRUE(GetToolFeatureInfo("Count").strDescription.isEmpty()) << "a category is no feature group";
    EXPECT_EQ(&GetToolCategoryInfo("Nothing"), &GetToolFeatureInfo("Nothing")) << "one shared empty record";

    // Both resource path forms the pages use: with and without the slash.
    EXPECT_FALSE(QImage(":Client/ToolBox/popup_ic_blobcount.png").isNull());
    EXPECT_FALSE(QImage(":/Client/ToolBox/toolDescription.png").isNull());
    EXPECT_FALSE(QImage(":/Client/ToolBox/icon_back.png").isNull());
}

} // namespace
