// The OCR model row: lines that follow the camera's list, the upload's
// file choice and checks, and the select and delete requests.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "EditorTestSupport.h"
#include "TqLoOcrModelEditors.h"
#include "TqLoParamAction.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZevToolsDialogs.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::MakeRow;
using Model = OCRModelParamValue::ModelInfo;

const char kModelList[] = R"(<Node ui_param_display_type="modellist" ui_display_en_name="Model">
    <SubNode ui_param_name="OcrModelListFile" ui_param_type="String"/>
    <SubNode ui_param_name="OcrModelDelete" ui_param_type="String"/>
    <SubNode ui_param_name="OcrModelSelect" ui_param_type="String"/></Node>)";

Model Uploaded(const char* name)
{
    Model m;
    m.is_deletable = true;
    m.model_name = QLatin1String(name);
    return m;
}

Model BuiltIn(const char* name, const char* en = "", const char* cn = "")
{
    Model m;
    m.model_name = QLatin1String(name);
    m.model_type = 1;
    m.model_en_name = QString::fromUtf8(en);
    m.model_cn_name = QString::fromUtf8(cn);
    return m;
}

struct ModelRow {
    std::unique_ptr<editortest::Row> row;
    TqLoOcrModelParamWidget* e = nullptr;
    OCRModelParamValue* v = nullptr;

    // The camera's list as the panel's read leaves it, then the refresh.
    void show(const QList<Model>& models, int max = 4, const QString& current = QString())
    {
        v->listModels = models;
        v->nMaxModelNum = max;
        v->strCurrentModel = current;
        e->UpdateWidget();
    }
    // The operation of every change the editor reported, as it reported it.
    std::shared_ptr<QList<int>> requested = std::make_shared<QList<int>>();
    QList<int> operations() const { return *requested; }
};

ModelRow MakeModelRow()
{
    ModelRow r;
    r.row = MakeRow(QString::fromLatin1(kModelList));
    r.e = dynamic_cast<TqLoOcrModelParamWidget*>(r.row->editor);
    r.v = r.e ? r.e->Value() : nullptr;
    if (r.v)
        QObject::connect(r.e, &TqLoOneParamWidget::sigAction, r.e,
                         [v = r.v, node = r.row->node, out = r.requested](int action, Node* n) {
                             if (action == PARAM_ACTION_VALUE_CHANGED && n == node)
                                 *out << v->nOperation;
                         });
    return r;
}

// Answers the upload's file dialog with `path` and keeps the request.
struct FileAnswer {
    TQRInterface::FileDialogRequest request;
    int asked = 0;
    explicit FileAnswer(const QString& path)
    {
        TQRInterface::setFileDialogAnswer([this, path](const TQRInterface::FileDialogRequest& r) {
            request = r;
            ++asked;
            return path;
        });
    }
    ~FileAnswer() { TQRInterface::setFileDialogAnswer(nullptr); }
};

TEST(OcrModelEditor, TakesItsParametersAndIsLockedWithAnyOfThem)
{
    ModelRow r = MakeModelRow();
    ASSERT_NE(r.v, nullptr);
    EXPECT_EQ(r.row->node->strParamName, "LOTQR_CUSTOM_OCR_MODEL");
    EXPECT_EQ(r.v->strParamNames[1], "OcrModelDelete");
    EXPECT_EQ(r.v->strParamNames[2], "OcrModelSelect");
    EXPECT_FALSE(r.e->IsLocked());
    r.row->node->listChildren.at(2)->pValue->bLocked = true;
    EXPECT_TRUE(r.e->IsLocked());
    r.e->UpdateWidget();
    EXPECT_FALSE(r.e->isEnabled());
}

TEST(OcrModelEditor, UploadIsOfferedBelowTheMaximumOnly)
{
    ModelRow r = MakeModelRow();
    ASSERT_NE(r.v, nullptr);
    const QList<Model> three = {BuiltIn("sys.bin"), Uploaded("a.bin"), Uploaded("b.bin")};
    r.show(three, 3, "sys.bin");
    EXPECT_FALSE(r.e->ImportButton()->isEnabled());
    r.show(three.mid(0, 2), 3, "sys.bin");
    EXPECT_TRUE(r.e->ImportButton()->isEnabled());
    r.show({}, 0);
    EXPECT_FALSE(r.e->ImportButton()->isEnabled()) << "a camera without a maximum takes none";
    EXPECT_TRUE(r.e->TipLabel()->isHidden()) << "no tip over an empty list";
}

TEST(OcrModelEditor, LinesShowTheCurrentModelAndOnlyDeletableOnesCanGo)
{
    ModelRow r = MakeModelRow();
    ASSERT_NE(r.v, nullptr);
    r.show({BuiltIn("sys.bin", "General", "通用"), Uploaded("a.bin"), Uploaded("b.bin")}, 4, "a.bin");
    ASSERT_EQ(r.e->RowCount(), 3);
    EXPECT_EQ(r.e->ListWidget()->height(), 3 * 44);
    EXPECT_EQ(r.e->height(), 3 * 44 + 84);
    EXPECT_FALSE(r.e->TipLabel()->isHidden());
    EXPECT_EQ(r.e->TipLabel()->text(), "Please enable a model.") << "the camera gave no tip";
    const auto& builtIn = r.e->Row(0);
    EXPECT_EQ(builtIn.pNameLabel->text(), "sys.bin");
    EXPECT_EQ(builtIn.pTypeLabel->text(), "General");
    EXPECT_FALSE(builtIn.pTypeLabel->isHidden());
    EXPECT_TRUE(builtIn.pDeleteButton->isHidden());
    EXPECT_FALSE(builtIn.pRadioButton->isChecked());
    EXPECT_TRUE(r.e->Row(1).pRadioButton->isChecked());
    EXPECT_FALSE(r.e->Row(1).pDeleteButton->isEnabled()) << "the current model stays";
    EXPECT_TRUE(r.e->Row(1).pTypeLabel->isHidden());
    EXPECT_TRUE(r.e->Row(2).pDeleteButton->isEnabled());
    EXPECT_FALSE(r.e->Row(2).pDeleteButton->isHidden());

    // A current model that is none of them leaves every line unchosen.
    r.show(r.v->listModels, 4, "gone.bin");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(r.e->Row(i).pRadioButton->isChecked()) << i;
}

TEST(OcrModelEditor, ABuiltInModelWithoutANameInTheLanguageIsTheSystemModel)
{
    struct Case {
        bool chinese;
        Model model;
        const char* shown;
    };
    for (const Case& c : {Case{false, BuiltIn("s", "", "通用"), "System Model"},
                          Case{true, BuiltIn("s", "General", ""), "系统模型"},
                          Case{true, BuiltIn("s", "", "通用"), "通用"}}) {
        editortest::LanguageScope language(c.chinese);
        ModelRow r = MakeModelRow();
        ASSERT_NE(r.v, nullptr);
        r.show({c.model, Uploaded("a.bin")});
        EXPECT_EQ(r.e->Row(0).pTypeLabel->text(), QString::fromUtf8(c.shown));
    }
}

TEST(OcrModelEditor, ASingleModelIsCurrentAndCannotBeDeleted)
{
    ModelRow r = MakeModelRow();
    ASSERT_NE(r.v, nullptr);
    r.show({Uploaded("only.bin")}, 4, "");
    EXPECT_EQ(r.v->strCurrentModel, "only.bin");
    EXPECT_TRUE(r.e->Row(0).pRadioButton->isChecked());
    EXPECT_TRUE(r.e->Row(0).pDeleteButton->isHidden()) << "even a deletable one";
}

TEST(OcrModelEditor, ShrinkingTheListDropsTheLastLinesAndKeepsTheFirst)
{
    ModelRow r = MakeModelRow();
    ASSERT_NE(r.v, nullptr);
    r.show({BuiltIn("sys.bin"), Uploaded("a.bin"), Uploaded("b.bin")}, 4, "sys.bin");
    const ZEVCustomWidget* first = r.e->Row(0).pRowWidget.get();
    QPointer<ZEVCustomPushButton> dropped = r.e->Row(2).pDeleteButton;
    r.show({BuiltIn("sys.bin")}, 4, "sys.bin");
    ASSERT_EQ(r.e->RowCount(), 1);
    EXPECT_EQ(r.e->Row(0).pRowWidget.get(), first);
    EXPECT_TRUE(dropped.isNull()) << "the line's widgets went with it";
    EXPECT_EQ(r.e->ListWidget()->height(), 44);
    EXPECT_EQ(r.e->height(), 44 + 84);
    // Lines made again answer with their new place.
    r.show({BuiltIn("sys.bin"), Uploaded("c.bin")}, 4, "sys.bin");
    ZEVCustomModalHook boxes;
    r.e->Row(1).pDeleteButton->click();
    EXPECT_EQ(r.operations(), QList<int>{3});
    EXPECT_EQ(r.v->strOperationArg, "c.bin");
}

TEST(OcrModelEditor, UploadFilterComesFromTheCamerasFileTypes)
{
    struct Case {
        const char* types;
        const char* filter;
    };
    for (const Case c : {Case{"", "file(*.bin)"}, Case{"*.bin,*.dat", "file(*.bin *.dat)"}}) {
        ModelRow r = MakeModelRow();
        ASSERT_NE(r.v, nullptr);
        r.v->strUploadFileType = QLatin1String(c.types);
        r.show({BuiltIn("sys.bin")}, 4, "sys.bin");
        FileAnswer cancelled{QString()};
        r.e->ImportButton()->click();
        ASSERT_EQ(cancelled.asked, 1);
        EXPECT_EQ(cancelled.request.filter, QLatin1String(c.filter));
        EXPECT_EQ(cancelled.request.caption, "Select model file.");
        EXPECT_TRUE(r.operations().isEmpty()) << "a cancelled dialog asks for nothing";
    }
}

TEST(OcrModelEditor, UploadRefusesOddNamesAndListedOnes)
{
    struct Case {
        const char* path;
        const char* box; // kind of the box shown, empty when none
        bool uploads;
    };
    const Case cases[] = {
        {"/tmp/my-model.bin", "error", false},
        {"/tmp/dir-x/a.bin", "warning", false}, // only the file's own name counts
        {"/tmp/b.bin", "", true},               // "b" is listed without its extension
        {"/tmp/v_2.tar.bin", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ModelRow r = MakeModelRow();
        ASSERT_NE(r.v, nullptr);
        r.show({BuiltIn("sys.bin"), Uploaded("a.bin"), Uploaded("b")}, 4, "sys.bin");
        ZEVCustomModalHook boxes;
        FileAnswer chosen{QLatin1String(c.path)};
        r.row->node->bShowFileProgress = false;
        r.e->ImportButton()->click();
        EXPECT_EQ(boxes.last().kind, QLatin1String(c.box));
        if (boxes.count() == 1 && boxes.last().kind == "error") {
            EXPECT_EQ(boxes.last().text, "The file name can only contain a combination of uppercase letters, "
                                         "lowercase letters, numbers and underscores.");
            EXPECT_EQ(boxes.last().title, "Prompt");
        }
        if (boxes.count() == 1 && boxes.last().kind == "warning") {
            EXPECT_EQ(boxes.last().text, "Exist the same model name.");
        }
        EXPECT_EQ(r.operations(), c.uploads ? QList<int>{1} : QList<int>{});
        if (c.uploads) {
            EXPECT_EQ(r.v->strOperationArg, QLatin1String(c.path));
            EXPECT_TRUE(r.row->node->bShowFileProgress) << "an upload shows the file transfer";
        }
    }
}

TEST(OcrModelEditor, ChoosingAndDeletingAskForTheLinesModel)
{
    ModelRow r = MakeModelRow();
    ASSERT_NE(r.v, nullptr);
    r.show({BuiltIn("sys.bin"), Uploaded("a.bin"), Uploaded("b.bin")}, 4, "sys.bin");
    r.row->node->bShowFileProgress = true;
    QTest::mouseClick(r.e->Row(1).pRadioButton, Qt::LeftButton);
    EXPECT_EQ(r.operations(), QList<int>{2});
    EXPECT_EQ(r.v->strOperationArg, "a.bin");
    EXPECT_FALSE(r.row->node->bShowFileProgress);

    ZEVCustomModalHook boxes;
    boxes.queueAnswer(2);
    r.e->Row(2).pDeleteButton->click();
    EXPECT_EQ(boxes.last().kind, "ask");
    EXPECT_EQ(boxes.last().text, "Delete model file?");
    EXPECT_EQ(r.operations(), QList<int>{2}) << "a refused question deletes nothing";
    r.e->Row(2).pDeleteButton->click();
    EXPECT_EQ(r.operations(), (QList<int>{2, 3}));
    EXPECT_EQ(r.v->strOperationArg, "b.bin");

    // Ids of lines that are gone are ignored.
    r.e->OnRadioBtnClicked(3);
    r.e->OnDeleteBtnClicked(-1);
    EXPECT_EQ(r.operations().size(), 2);
}

} // namespace
