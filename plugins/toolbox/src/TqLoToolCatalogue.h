#pragma once
// Texts and pictures of the tool categories and feature groups the camera
// names, from the application's resource ":Client/ClientCfgXml/toolBox_Category.xml".
// The resource is read once per process, on the first lookup.
#include <QMap>
#include <QString>

class QIODevice;

struct ToolCatalogueInfo {
    QString strDescription;
    QString strDescriptionCn;
    QString strImage;      // picture of a feature group
    QString strImageClick; // kept, not shown
};

struct ToolCatalogue {
    QMap<QString, ToolCatalogueInfo> features;   // "ToolFeature" elements
    QMap<QString, ToolCatalogueInfo> categories; // "ToolCategory" elements
};

// Reads a catalogue document into `out` (cleared first). False, with `out`
// empty, when it does not parse.
bool ParseToolCatalogue(QIODevice& device, ToolCatalogue* out);

// Reads the resource the first time only; a failed read is not repeated.
void LoadToolCatalogue();
// The record of that name, or an empty record that lives as long as the process.
const ToolCatalogueInfo& GetToolCategoryInfo(const QString& name);
const ToolCatalogueInfo& GetToolFeatureInfo(const QString& name);
