// Every tool of the simulated camera through the real control plugin: each
// row of its UI XML made into its editor, with the nodes filled from the
// camera's getters, shows the camera's values and texts in English and in
// Chinese.
#include "ControlChainFixture.h"

#include "CameraTools.h"

#include <QApplication>

#include <memory>

#include "EditorTestSupport.h"
#include "TqLoEnumerationEditors.h"
#include "TqLoModelState.h"
#include "TqLoNumericEditors.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoChoiceEditors.h"
#include "TqLoRoiEditors.h"
#include "TqLoSwitchEditors.h"
#include "TqLoTextEditors.h"
#include "TqLoUiXmlDocument.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomSwitchButton.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::LanguageScope;

// One tool's rows as a panel would build them, without the panel.
struct ToolRows {
    Node root;
    QList<Node*> flat;
    QWidget host;
    QList<TqLoOneParamWidget*> editors;
    int reports = 0;

    TqLoOneParamWidget* editorOf(const QString& name) const
    {
        for (TqLoOneParamWidget* e : editors)
            if (e->GetNode()->strParamName == name)
                return e;
        return nullptr;
    }
};

QString ValueText(const Node* n)
{
    return n->value().toString();
}

// What the editor shows is what its node holds.
void ExpectShowsItsNode(TqLoOneParamWidget* editor, bool chinese)
{
    Node* n = editor->GetNode();
    SCOPED_TRACE(n->strParamName.isEmpty() ? n->strDisplayName.toStdString() : n->strParamName.toStdString());
    if (!n->strDisplayName.isEmpty() && editor->HasNameLabel()) {
        auto* name = editor->findChild<ZEVCustomLabel*>();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), chinese ? n->strDisplayNameCn : n->strDisplayNameEn);
        EXPECT_FALSE(name->text().isEmpty());
    }
    if (dynamic_cast<TqLoSpinBoxParamWidget*>(editor)) {
        EXPECT_EQ(editor->findChild<ZEVCustomDoubleSpinBox*>()->value(), n->value().toDouble());
    } else if (dynamic_cast<TqLoSliderSpinBoxParamWidget*>(editor)) {
        EXPECT_EQ(editor->findChild<ZEVCustomSliderSpinBox*>()->cGetValue(), n->value().toLongLong());
    } else if (dynamic_cast<TqLoRangeSpinBoxParamWidget*>(editor)) {
        const auto boxes = editor->findChildren<ZEVCustomDoubleSpinBox*>();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0]->value(), n->listChildren[0]->value().toDouble());
        EXPECT_EQ(boxes[1]->value(), n->listChildren[1]->value().toDouble());
    } else if (dynamic_cast<TqLoComboBoxParamWidget*>(editor)) {
        const auto* e = n->valueAs<EnumParamValue>();
        EXPECT_EQ(editor->findChild<ZEVCustomComboBox*>()->currentText(), e->DisplayNames(chinese).value(e->CurrentIndex()));
    } else if (dynamic_cast<TqLoTwoEnumParamWidget*>(editor)) {
        const auto* e = n->valueAs<EnumParamValue>();
        auto* buttons = editor->findChild<ZEVCustomSwitchButton*>();
        EXPECT_EQ(buttons->cButtonNames(), e->DisplayNames(chinese));
        EXPECT_EQ(buttons->cCheckedIndex(), e->CurrentIndex());
    } else if (dynamic_cast<TqLoSwitchParamWidget*>(editor)) {
        EXPECT_EQ(editor->findChild<ZEVCustomCheckBox*>()->isChecked(), n->value().toBool());
    } else if (dynamic_cast<TqLoStringParamWidget*>(editor)) {
        EXPECT_EQ(editor->findChild<ZEVCustomLineEdit*>()->text(), ValueText(n));
    } else if (dynamic_cast<TqLoLabelParamWidget*>(editor)) {
        EXPECT_EQ(editor->findChildren<ZEVCustomLabel*>().last()->cFullText(), ValueText(n));
    }
}

class CameraEditors : public lotqr::chain::ControlChainFixture {
protected:
    QStringList kinds() const { return uixmltest::CameraToolKinds(control()); }

    // The kind's rows with values from a module of that kind, made current.
    std::unique_ptr<ToolRows> build(const QString& kind)
    {
        auto rows = std::make_unique<ToolRows>();
        EXPECT_TRUE(uixmltest::SelectTool(control(), kind)) << lastError();
        EXPECT_TRUE(BuildNodeTree(control()->GetModuleXml(kind), control(), &rows->root, &rows->flat));
        for (Node* n : rows->flat) {
            EXPECT_TRUE(uixmltest::FillFromCamera(control(), n)) << n->strParamName.toStdString() << ": " << lastError();
            n->pValue->bLocked = false; // the panel settles access; here every row is open
        }
        rows->host.resize(480, 600);
        for (Node* group : rows->root.listChildren)
            for (Node* row : group->listChildren) {
                TqLoOneParamWidget* editor = CreateParamEditor(row, true, &rows->host);
                editor->InitWidget();
                // A shown find region starts its editing and a histogram asks to
                // be shown by itself: those are no value reports.
                if (!dynamic_cast<TqLoROIParamWidget*>(editor) && !dynamic_cast<TqLoHistEditParamWidget*>(editor))
                    QObject::connect(editor, &TqLoOneParamWidget::sigAction, [r = rows.get()] { ++r->reports; });
                rows->editors << editor;
            }
        rows->host.show();
        QApplication::processEvents();
        return rows;
    }

    void SetUp() override
    {
        ControlChainFixture::SetUp();
        QMap<QString, QStringList> texts;
        ASSERT_TRUE(control()->GetFeatureTranslate(&texts)) << lastError();
        FeatureTranslateMap() = texts;
    }
    void TearDown() override
    {
        FeatureTranslateMap().clear();
        ControlChainFixture::TearDown();
    }
};

TEST_F(CameraEditors, EveryToolsRowsShowTheCamerasValuesInBothLanguages)
{
    for (bool chinese : {false, true}) {
        LanguageScope language(chinese);
        for (const QString& kind : kinds()) {
            SCOPED_TRACE(kind.toStdString() + (chinese ? " CH" : " ENG"));
            auto rows = build(kind);
            for (TqLoOneParamWidget* editor : rows->editors)
                ExpectShowsItsNode(editor, chinese);
            EXPECT_EQ(rows->reports, 0) << "showing values reports nothing";
        }
    }
}

TEST_F(CameraEditors, TheBlobCounterAndEdgeToolReadAsTheirTexts)
{
    {
        auto blob = build("blobcount");
        ASSERT_NE(blob->editorOf("BlobcountThreshold"), nullptr);
        EXPECT_EQ(blob->editorOf("BlobcountThreshold")->findChild<ZEVCustomSliderSpinBox*>()->cGetValue(), 128);
        EXPECT_EQ(blob->editorOf("BlobcountPolarity")->findChild<ZEVCustomComboBox*>()->currentText(), "Bright");
        EXPECT_EQ(blob->editorOf("BlobcountLastCount")->findChildren<ZEVCustomLabel*>().last()->cFullText(), "0");
        auto edge = build("edgefind");
        EXPECT_EQ(edge->editorOf("EdgefindDirection")->findChild<ZEVCustomSwitchButton*>()->cButtonNames(),
                  (QStringList{"Left to right", "Top to bottom"}));
        auto image = build("image");
        EXPECT_EQ(image->editorOf("ImageGain")->findChild<ZEVCustomLineEdit*>()->text(), "0.00");
    }
    LanguageScope chinese(true);
    auto blob = build("blobcount");
    EXPECT_EQ(blob->editorOf("BlobcountThreshold")->findChild<ZEVCustomLabel*>()->text(), QString::fromUtf8("阈值"));
    EXPECT_EQ(blob->editorOf("BlobcountPolarity")->findChild<ZEVCustomComboBox*>()->currentText(),
              QString::fromUtf8("亮"));
    auto edge = build("edgefind");
    EXPECT_EQ(edge->editorOf("EdgefindDirection")->findChild<ZEVCustomSwitchButton*>()->cButtonNames(),
              (QStringList{QString::fromUtf8("从左到右"), QString::fromUtf8("从上到下")}));
}

} // namespace
