#include "CameraTools.h"

#include <QMutex>
#include <QMutexLocker>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoResultRecords.h"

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

QImage BlobSquares()
{
    QImage img(400, 200, QImage::Format_Grayscale8);
    img.fill(20);
    for (int i = 0; i < 8; ++i)
        for (int y = 90; y < 110; ++y)
            for (int x = 20 + 45 * i; x < 40 + 45 * i; ++x)
                img.scanLine(y)[x] = 230;
    return img;
}

namespace {

struct RunWatch {
    QMutex mutex;
    int moduleId = -1;
    RunOutcome outcome;
    bool done = false;

    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void* result, const void*, void* user)
    {
        auto* self = static_cast<RunWatch*>(user);
        if (!result || !frame)
            return;
        QMutexLocker lock(&self->mutex);
        if (self->done)
            return;
        for (const MODULE_RESULT& m : static_cast<const SOLUTION_RESULT*>(result)->vecModuleResult)
            if (m.nModuleID == self->moduleId) {
                self->outcome.blobs = m.nResultNum;
                self->outcome.module = m;
            }
        // A JPEG frame tells its size in the picture only.
        self->outcome.frame = frame->width ? QSize(int(frame->width), int(frame->height))
                                           : QImage::fromData(static_cast<const uchar*>(frame->data),
                                                              int(frame->length))
                                                 .size();
        self->done = true;
    }
};

} // namespace

RunOutcome NextRun(TqLoControlInterface* control, int blobModuleId)
{
    RunWatch watch;
    watch.moduleId = blobModuleId;
    control->SetImageCallback(&RunWatch::OnImage, &watch);
    const bool ran = control->RunOnce();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool done = false;
    while (ran && !done && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QMutexLocker lock(&watch.mutex);
        done = watch.done;
    }
    control->StopRun();
    control->SetImageCallback(nullptr, nullptr);
    QMutexLocker lock(&watch.mutex);
    return watch.outcome;
}

} // namespace uixmltest
