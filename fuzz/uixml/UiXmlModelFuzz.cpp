// A module's UI XML, as the camera hands it over, into the node tree.
#include <QString>

#include <cstdint>

#include "OffscreenApplication.h"

#include "TqLoParseUIXmlNode.h"
#include "TqLoUiXmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureOffscreenApplication();
    const QString xml = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    TqLoParseUIXml::Node root;
    QList<TqLoParseUIXml::Node*> flat;
    TqLoParseUIXml::BuildNodeTree(xml, nullptr, &root, &flat);
    // The values' own helpers must hold up on whatever was read.
    for (TqLoParseUIXml::Node* n : flat) {
        n->pValue->buildDescription();
        n->pValue->rangeText();
        n->pValue->setValue(n->mapAttributes.value(QStringLiteral("ui_param_name")));
        if (auto* e = n->valueAs<TqLoParseUIXml::EnumParamValue>())
            e->ValueAt(e->CurrentIndex());
    }
    return 0;
}
