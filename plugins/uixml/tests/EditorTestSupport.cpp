// Registers the application's resources as the program does at start-up and
// starts every test in English.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QResource>

#include "TqLoParamEditorFactory.h"
#include "TqLoUiXmlDocument.h"
#include "ZEVCustom.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace editortest {

QList<QPair<int, Node*>> Row::reported() const
{
    QList<QPair<int, Node*>> out;
    for (const QList<QVariant>& call : *actions)
        out << qMakePair(call.at(0).toInt(), call.at(1).value<Node*>());
    return out;
}

std::unique_ptr<Row> MakeRow(const QString& nodeXml, bool dark, const QString& groupAttributes, bool locked)
{
    auto row = std::make_unique<Row>();
    QString error;
    const QString xml = QStringLiteral("<Root><Group %1>%2</Group></Root>").arg(groupAttributes, nodeXml);
    EXPECT_TRUE(BuildNodeTree(xml, nullptr, &row->root, nullptr, &error)) << error.toStdString();
    row->node = row->root.listChildren.at(0)->listChildren.at(0);
    row->node->pValue->bLocked = locked;
    for (Node* child : row->node->listChildren)
        child->pValue->bLocked = locked;
    row->host.resize(420, 300);
    row->editor = CreateParamEditor(row->node, dark, &row->host);
    row->editor->setFixedWidth(400);
    row->editor->InitWidget();
    row->actions = std::make_unique<QSignalSpy>(row->editor, &TqLoOneParamWidget::sigAction);
    row->host.show();
    QApplication::processEvents();
    return row;
}

void Drag(QWidget* slider, const QList<int>& xs)
{
    const int y = slider->height() / 2;
    const auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(x, y), slider->mapToGlobal(QPoint(x, y)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(slider, &e);
    };
    send(QEvent::MouseButtonPress, xs.first(), Qt::LeftButton);
    for (int x : xs.mid(1))
        send(QEvent::MouseMove, x, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, xs.last(), Qt::NoButton);
}

namespace {

class EditorEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString appDir = qEnvironmentVariable("LOTQR_APP_DIR");
        for (const char* rcc : {"/rcc/ZevWidgets_Default.rcc", "/rcc/Client.rcc"})
            ASSERT_TRUE(QResource::registerResource(appDir + QLatin1String(rcc))) << rcc;
        ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));
        ZEVCustom::setLanguage(1);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        qRegisterMetaType<TqLoParseUIXml::Node*>("TqLoParseUIXml::Node*");
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

} // namespace
} // namespace editortest
