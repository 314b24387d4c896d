#include "TqLoToolCatalogue.h"

#include <QDomDocument>
#include <QFile>

namespace {

const char* const kResourcePath = ":Client/ClientCfgXml/toolBox_Category.xml";

ToolCatalogue& Catalogue()
{
    static ToolCatalogue catalogue;
    return catalogue;
}

bool& Read()
{
    static bool read = false;
    return read;
}

// Each child present sets its field; the record exists once any child did.
void ReadElements(const QDomElement& root, const QString& tag, QMap<QString, ToolCatalogueInfo>& map)
{
    static const char* const kChildren[] = {"Description:en", "Description:cn", "Image", "Image:Click"};
    const QDomNodeList elements = root.elementsByTagName(tag);
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        const QString name = element.attribute(QStringLiteral("name"));
        for (int field = 0; field < 4; ++field) {
            const QDomElement child = element.firstChildElement(QLatin1String(kChildren[field]));
            if (child.isNull())
                continue;
            ToolCatalogueInfo& info = map[name];
            QString* const fields[] = {&info.strDescription, &info.strDescriptionCn, &info.strImage,
                                       &info.strImageClick};
            *fields[field] = child.text();
        }
    }
}

const ToolCatalogueInfo& Lookup(const QMap<QString, ToolCatalogueInfo>& map, const QString& name)
{
    static const ToolCatalogueInfo empty;
    const auto it = map.constFind(name);
    return it == map.constEnd() ? empty : it.value();
}

} // namespace

bool ParseToolCatalogue(QIODevice& device, ToolCatalogue* out)
{
    *out = ToolCatalogue();
    QDomDocument doc;
    // Tag names carry a colon ("Description:en"): no namespace processing.
    if (!doc.setContent(QString::fromUtf8(device.readAll()), false))
        return false;
    const QDomElement root = doc.documentElement();
    ReadElements(root, QStringLiteral("ToolFeature"), out->features);
    ReadElements(root, QStringLiteral("ToolCategory"), out->categories);
    return true;
}

void LoadToolCatalogue()
{
    if (Read())
        return;
    Read() = true;
    QFile file(QString::fromLatin1(kResourcePath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    ParseToolCatalogue(file, &Catalogue());
}

const ToolCatalogueInfo& GetToolCategoryInfo(const QString& name)
{
    LoadToolCatalogue();
    return Lookup(Catalogue().categories, name);
}

const ToolCatalogueInfo& GetToolFeatureInfo(const QString& name)
{
    LoadToolCatalogue();
    return Lookup(Catalogue().features, name);
}
