#include "CameraTools.h"

#include <functional>
#include <memory>

#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"
#include "TqLoParseUIXmlNode.h"

using namespace TqLoParseUIXml;

namespace uixmltest {

QStringList CameraToolKinds(TqLoControlInterface* control)
{
    QStringList names{"baseimage"};
    const std::function<QList<TqLoControlInterface::ModuleAbility>()> classes[] = {
        [control] { return control->GetClassfyAbilities1(); }, [control] { return control->GetClassfyAbilities2(); },
        [control] { return control->GetClassfyAbilities3(); }, [control] { return control->GetClassfyAbilities4(); },
        [control] { return control->GetClassfyAbilities5(); }};
    for (const auto& abilities : classes)
        for (const auto& a : abilities())
            names << a.moduleName;
    return names;
}

bool SelectTool(TqLoControlInterface* control, const QString& kind)
{
    TqLoControlInterface::Module m = control->FindModuleByName(kind);
    if (!control->IsValidModule(m))
        m = control->AddModule(kind, 0);
    return control->IsValidModule(m) && control->SetCurrentModule(m.id);
}

bool FillFromCamera(TqLoControlInterface* c, Node* n)
{
    const QByteArray name = n->strParamName.toLocal8Bit();
    switch (n->nType) {
    case NODE_TYPE_INTEGER: {
        OXA_STRUCT_INTVALUE r{};
        if (!c->GetIntegerNodeValue(name.constData(), &r, true))
            return false;
        n->SetDeviceValue(&r);
        return true;
    }
    case NODE_TYPE_FLOAT: {
        OXA_STRUCT_FLOATVALUE r{};
        if (!c->GetFloatNodeValue(name.constData(), &r, 1))
            return false;
        n->SetDeviceValue(&r);
        return true;
    }
    case NODE_TYPE_BOOLEAN: {
        bool b = false;
        if (!c->GetBoolNodeValue(name.constData(), &b, 1))
            return false;
        n->pValue->setValue(b);
        return true;
    }
    case NODE_TYPE_STRING: {
        auto* v = n->valueAs<StringParamValue>();
        return c->GetStringNodeValue(name.constData(), &v->strValue, &v->nMaxLength, true);
    }
    case NODE_TYPE_ENUMERATION: {
        auto r = std::make_unique<OXA_STRUCT_ENUMVALUE>();
        if (!c->GetEnumNodeValue(name.constData(), r.get(), 1))
            return false;
        n->SetDeviceValue(r.get());
        return true;
    }
    default:
        return true;
    }
}

} // namespace uixmltest
