// The built manual, read without a browser: each language's first page is
// where the main window opens it, is well formed, and every link and
// picture on it resolves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

struct ManualPage {
    QString error;
    QString language;
    QStringList targets; // href and src values, as written
    QSet<QString> ids;
};

ManualPage ReadPage(const QString& path)
{
    ManualPage page;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = QStringLiteral("cannot open ") + path;
        return page;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("html"))
            page.language = attributes.value(QLatin1String("lang")).toString();
        for (const char* name : {"href", "src"})
            if (attributes.hasAttribute(QLatin1String(name)))
                page.targets << attributes.value(QLatin1String(name)).toString();
        if (attributes.hasAttribute(QLatin1String("id")))
            page.ids << attributes.value(QLatin1String("id")).toString();
    }
    if (xml.hasError())
        page.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return page;
}

struct ManualCase {
    const char* folder;
    const char* language;
};

class UserManual : public ::testing::TestWithParam<ManualCase> {};

TEST_P(UserManual, FirstPageLinksAndPicturesResolve)
{
    const QDir folder(QStringLiteral(LOTQR_MANUAL_DIR "/User_Manual_" LOTQR_APP_NAME "_") + GetParam().folder);
    const ManualPage page = ReadPage(folder.filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_EQ(page.language, QLatin1String(GetParam().language));

    int pictures = 0;
    for (const QString& target : page.targets) {
        const QUrl url(target);
        ASSERT_TRUE(url.isRelative()) << "the manual is read offline: " << target.toStdString();
        if (target.startsWith(QLatin1Char('#'))) {
            EXPECT_TRUE(page.ids.contains(target.mid(1))) << "no anchor " << target.toStdString();
            continue;
        }
        EXPECT_TRUE(QFile::exists(folder.filePath(url.path()))) << "missing " << target.toStdString();
        pictures += target.endsWith(QLatin1String(".png"));
    }
    // Every picture the script takes is shown, and none is left out.
    EXPECT_EQ(pictures, int(folder.entryList({QStringLiteral("*.png")}, QDir::Files).size()
                            + QDir(folder.filePath(QStringLiteral("images"))).entryList({QStringLiteral("*.png")}).size()));
    EXPECT_GE(pictures, 10);
}

INSTANTIATE_TEST_SUITE_P(Language, UserManual,
                         ::testing::Values(ManualCase{"English", "en"}, ManualCase{"Chinese", "zh-CN"}),
                         [](const auto& info) { return std::string(info.param.folder); });

} // namespace
