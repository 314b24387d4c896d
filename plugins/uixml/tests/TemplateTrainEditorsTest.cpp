// Colour-template training: the tag and thumbnail rows, the switchable
// image view, the training dialog's requests and updates, and the template
// row with its tiles and buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>

#include "BXRRenderWidget.h"
#include "BXRShapeDefine.h"
#include "EditorTestSupport.h"
#include "TqLoImageFileDialog.h"
#include "TqLoParamAction.h"
#include "TqLoTemplateTrainDlg.h"
#include "TqLoTemplateTrainItems.h"
#include "TqLoTrainingEditors.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZevToolsDialogs.h"

namespace templatetrain {
namespace {

using namespace TqLoParseUIXml;
using LabelData = TemplateTrainParamValue::LabelData;
using SampleData = TemplateTrainParamValue::SampleData;
using TrainImage = TemplateTrainParamValue::TrainImage;

QImage Picture(QColor colour = Qt::gray, QSize size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TrainImage Image(const char* name) { return TrainImage{QLatin1String(name), Picture()}; }

LabelData Label(int id, const char* name, int samples = 0)
{
    LabelData label{id, QString::fromUtf8(name), {}};
    for (int i = 0; i < samples; ++i)
        label.listSamples << SampleData{id * 10 + i, QStringLiteral("%1.jpg").arg(id * 10 + i), Picture(Qt::red)};
    return label;
}

// --- Tag and thumbnail rows -----------------------------------------------------------------

TEST(TemplateTagItem, ALongNameIsElidedWithTheWholeNameAsTooltip)
{
    CTagItemWidget tag;
    const QString name = QStringLiteral("A tag name far wider than the one hundred and fifteen pixels");
    tag.SetTagData(TagItemData{3, 2, name});
    EXPECT_NE(tag.NameLabel()->text(), name);
    EXPECT_TRUE(tag.NameLabel()->text().endsWith(QChar(0x2026))) << tag.NameLabel()->text().toStdString();
    EXPECT_EQ(tag.NameLabel()->toolTip(), name);
    EXPECT_EQ(tag.CountLabel()->text(), "2");
    tag.SetTagData(TagItemData{3, 2, QStringLiteral("Red")});
    EXPECT_EQ(tag.NameLabel()->text(), "Red") << "a short name stays whole";
}

TEST(TemplateTagItem, CompleteSendsTheTypedNameAndCancelRestoresTheRow)
{
    CTagItemWidget tag;
    tag.show();
    tag.SetTagData(TagItemData{1, 0, QStringLiteral("Tag1")});
    QSignalSpy completed(&tag, &CTagItemWidget::SigEditTagNameComplete);
    tag.EditButton()->click();
    EXPECT_TRUE(tag.NameEdit()->isVisible());
    EXPECT_FALSE(tag.NameLabel()->isVisible());
    EXPECT_FALSE(tag.DeleteButton()->isVisible());
    EXPECT_EQ(tag.NameEdit()->text(), "Tag1");
    tag.CompleteButton()->click();
    ASSERT_EQ(completed.count(), 1) << "an unchanged name is sent all the same";
    EXPECT_EQ(completed.at(0).at(0).toString(), "Tag1");
    EXPECT_TRUE(tag.NameEdit()->text().isEmpty());

    tag.EditButton()->click();
    tag.NameEdit()->setText(QStringLiteral("Other"));
    tag.CompleteButton()->click();
    EXPECT_EQ(completed.last().at(0).toString(), "Other");
    EXPECT_EQ(tag.TagData().strName, "Tag1") << "the stored name waits for the camera";

    tag.EditButton()->click();
    tag.NameEdit()->setText(QStringLiteral("Typed"));
    tag.CancelButton()->click();
    EXPECT_EQ(completed.count(), 2);
    EXPECT_TRUE(tag.NameLabel()->isVisible());
    EXPECT_TRUE(tag.EditButton()->isVisible());
    EXPECT_TRUE(tag.DeleteButton()->isVisible());
    EXPECT_FALSE(tag.NameEdit()->isVisible());
    EXPECT_FALSE(tag.CompleteButton()->isVisible());
    EXPECT_FALSE(tag.CancelButton()->isVisible());
    EXPECT_EQ(tag.TagData().strName, "Tag1");
    EXPECT_EQ(tag.NameLabel()->text(), "Tag1");
}

TEST(TemplateThumbnail, ANullPicturePaintsOnlyTheDeleteButton)
{
    CThumbnailItemWidget thumb;
    thumb.resize(56, 43);
    auto painted = [&thumb] {
        QImage image(thumb.size(), QImage::Format_RGB32);
        image.fill(Qt::green);
        thumb.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    QSignalSpy deleted(&thumb, &CThumbnailItemWidget::SigDeleteBtnClicked);
    EXPECT_EQ(painted().pixelColor(10, 30), QColor(Qt::green));
    thumb.pixmap = QPixmap::fromImage(Picture(Qt::red));
    EXPECT_EQ(painted().pixelColor(10, 30), QColor(Qt::red)) << "the picture fills the item";
    thumb.DeleteButton()->click();
    EXPECT_EQ(deleted.count(), 1);
}

// --- The switchable image view --------------------------------------------------------------

TEST(TemplateImageView, AnEmptyViewHidesItsBarsAndIgnoresSteppingAndDelete)
{
    CImgSwitchRenderWidget view;
    view.resize(629, 500);
    view.show();
    QSignalSpy deletes(&view, &CImgSwitchRenderWidget::SigDeleteImage);
    QSignalSpy clears(&view, &CImgSwitchRenderWidget::SigClearRectangle);
    EXPECT_TRUE(view.TitleBar()->isHidden());
    EXPECT_TRUE(view.PreviousButton()->isHidden());
    EXPECT_TRUE(view.NextButton()->isHidden());
    view.OnPreImgBtnClicked();
    view.OnNextImgBtnClicked();
    view.OnDeleteBtnClicked();
    EXPECT_EQ(deletes.count() + clears.count(), 0);
    EXPECT_TRUE(view.RenderWidget()->GetQImage().isNull());

    view.AddImage(TrainImage{QString(), Picture()});
    view.AddImage(TrainImage{QStringLiteral("x"), QImage()});
    EXPECT_EQ(view.ImageCount(), 0) << "a nameless or empty image is ignored";
    view.AddImage(Image("A"));
    EXPECT_FALSE(view.TitleBar()->isHidden());
    EXPECT_TRUE(view.PreviousButton()->isHidden()) << "one image: nothing to step to";
    EXPECT_EQ(view.IndexLabel()->text(), "1/1");
    EXPECT_EQ(view.SizeLabel()->text(), "64X48");
    view.RemoveImage(QStringLiteral("A"));
    EXPECT_TRUE(view.RenderWidget()->GetQImage().isNull()) << "the last image gone, the view is empty";
    EXPECT_TRUE(view.TitleBar()->isHidden());
}

TEST(TemplateImageView, NewImagesGoToTheShownPlaceAndSteppingWraps)
{
    CImgSwitchRenderWidget view;
    view.resize(629, 500);
    view.show();
    for (const char* name : {"A", "B", "C"})
        view.AddImage(Image(name));
    EXPECT_EQ(view.CurrentImageName(), "C");
    EXPECT_TRUE(view.NextButton()->isVisible());
    QSignalSpy clears(&view, &CImgSwitchRenderWidget::SigClearRectangle);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        view.OnNextImgBtnClicked();
        seen << view.CurrentImageName();
    }
    EXPECT_EQ(seen, (QStringList{"B", "A", "C"}));
    EXPECT_EQ(clears.count(), 3) << "each step drops the drawn rectangle";
    view.OnPreImgBtnClicked();
    EXPECT_EQ(view.CurrentImageName(), "A");
    EXPECT_EQ(view.IndexLabel()->text(), "3/3");
    view.RemoveImage(QStringLiteral("A"));
    EXPECT_EQ(view.CurrentImageName(), "C") << "the shown last image gone: the first is shown";
    QSignalSpy deletes(&view, &CImgSwitchRenderWidget::SigDeleteImage);
    view.OnDeleteBtnClicked();
    ASSERT_EQ(deletes.count(), 1);
    EXPECT_EQ(deletes.at(0).at(0).toString(), "C");
    EXPECT_EQ(view.ImageCount(), 2) << "the dialog removes it once the camera confirmed";
    view.RemoveAllImages();
    EXPECT_EQ(view.ImageCount(), 0);
}

TEST(TemplateImageView, AFinishedRectangleBecomesABoxRegion)
{
    CImgSwitchRenderWidget view;
    view.resize(629, 500);
    view.show();
    view.AddImage(Image("A"));
    QSignalSpy drawn(&view, &CImgSwitchRenderWidget::SigDrawRectangleDone);
    QSignalSpy clears(&view, &CImgSwitchRenderWidget::SigClearRectangle);
    view.OnDrawRectangle();
    EXPECT_EQ(clears.count(), 1);
    EXPECT_EQ(view.RenderWidget()->GetMouseDrawShape(), DRAW_SHAPE_ROTATE_RECT);
    view.OnDrawShapeDone(DRAW_SHAPE_ROTATE_RECT, 0);
    EXPECT_EQ(drawn.count(), 0) << "no rectangle, nothing to send";
    EXPECT_EQ(view.RenderWidget()->GetMouseDrawShape(), DRAW_SHAPE_NONE);

    RectShape rect;
    rect.dX = 0.1;
    rect.dY = 0.3;
    rect.dWidth = 0.2;
    rect.dHeight = 0.4;
    rect.fAngle = 30;
    view.RenderWidget()->SetRects({rect}, true, 0, false);
    view.OnDrawShapeDone(DRAW_SHAPE_ROTATE_RECT, 0);
    ASSERT_EQ(drawn.count(), 1);
    const QJsonObject region = QJsonDocument::fromJson(drawn.at(0).at(0).toString().toUtf8()).object();
    const QJsonArray boxes = region.value("BoxRoiParameter").toArray();
    ASSERT_EQ(boxes.size(), 1);
    const QJsonObject box = boxes.at(0).toObject();
    EXPECT_EQ(box.value("CenterX").toDouble(), double(float(0.1 + 0.2 / 2)));
    EXPECT_EQ(box.value("CenterY").toDouble(), double(float(0.3 + 0.4 / 2)));
    EXPECT_EQ(box.value("Width").toDouble(), double(float(0.2)));
    EXPECT_EQ(box.value("Angle").toDouble(), 30.0);
    EXPECT_TRUE(box.value("Sign").toBool());
}

TEST(TemplateImageView, ZoomButtonsStopAtTheFirstAndLastStep)
{
    CImgSwitchRenderWidget view;
    view.resize(629, 500);
    view.show();
    view.AddImage(Image("A"));
    for (int i = 0; i < 100 && view.ZoomOutButton()->isEnabled(); ++i)
        view.OnZoomOutBtnClicked();
    EXPECT_TRUE(view.RenderWidget()->IsZoomOutToMin());
    EXPECT_FALSE(view.ZoomOutButton()->isEnabled());
    EXPECT_TRUE(view.ZoomInButton()->isEnabled());
    for (int i = 0; i < 100 && view.ZoomInButton()->isEnabled(); ++i)
        view.OnZoomInBtnClicked();
    EXPECT_TRUE(view.RenderWidget()->IsZoomInToMax());
    EXPECT_FALSE(view.ZoomInButton()->isEnabled());
    EXPECT_TRUE(view.ZoomOutButton()->isEnabled());
    EXPECT_EQ(view.ZoomLabel()->text(),
              QStringLiteral(" %1%").arg(int(view.RenderWidget()->GetCurrentZoomRatio() * 100)));
}

// --- The training dialog ---------------------------------------------------------------------

struct Request {
    int op;
    QString operand;
    QString roi;
};

// The dialog over a value, with every request it sends and a reply as the
// panel gives it (bLastResult, varResult, then the update).
struct Dialog {
    TemplateTrainParamValue v;
    std::unique_ptr<TqLoTemplateTrainDlg> dlg;
    QList<Request> sent;
    ZEVCustomModalHook hook;

    explicit Dialog(QList<TrainImage> images = {}, QList<LabelData> labels = {})
    {
        v.nMaxLabelNum = 8;
        v.nMaxSampleNum = 5;
        v.listImages = images;
        v.listLabels = labels;
        dlg = std::make_unique<TqLoTemplateTrainDlg>(&v, nullptr);
        QObject::connect(dlg.get(), &TqLoTemplateTrainDlg::SigNotifyParamValueChange, dlg.get(),
                         [this] { sent << Request{v.nPendingOp, v.strOperand, v.strRoiText}; });
        dlg->show();
        Reply(TEMPLATE_OP_RELOAD, true);
        sent.clear();
    }
    void Reply(int op, bool ok, QVariant result = QVariant())
    {
        v.nPendingOp = op;
        v.bLastResult = ok;
        v.varResult = result;
        dlg->OnNotifyParamUpdate();
        dlg->OnParamWriteDone();
    }
    // Replies to the last request as the camera accepting it.
    void Accept(QVariant result = QVariant()) { Reply(sent.last().op, true, result); }
    QList<int> ops() const
    {
        QList<int> out;
        for (const Request& r : sent)
            out << r.op;
        return out;
    }
    QString Rows() const
    {
        QStringList names;
        for (int row = 0; row < dlg->TagList()->count(); ++row)
            names << dlg->TagRow(row)->TagData().strName;
        return names.join(QLatin1Char(','));
    }
    void Draw()
    {
        dlg->OnDrawRectangleDone(QStringLiteral(R"({"BoxRoiParameter":[]})"));
        Accept();
    }
};

QVariant AsLabel(const LabelData& label) { return QVariant::fromValue(label); }

TEST(TemplateTrainDialog, OnAnEmptyCameraTheFirstSampleMakesTag1AndThenAddsItself)
{
    Dialog d;
    EXPECT_EQ(d.dlg->TagList()->count(), 0);
    EXPECT_EQ(d.dlg->ThumbnailList()->count(), 0);
    EXPECT_EQ(d.dlg->ImageView()->ImageCount(), 0);
    EXPECT_FALSE(d.dlg->AddToTagButton()->isEnabled());
    d.Reply(TEMPLATE_OP_CLEAR_ROI, true);
    EXPECT_FALSE(d.dlg->DeleteRectButton()->isChecked()) << "nothing to delete on an empty view";
    EXPECT_FALSE(d.dlg->RectangleButton()->isChecked());

    TqLoTraining::SetOpenFileNamesAnswer([](const QString&, const QString& filter) {
        EXPECT_EQ(filter, "Images(*.png *.jpg *.bmp)");
        return QStringList{"/pc/a.png"};
    });
    d.dlg->AddImageButton()->click();
    TqLoTraining::SetOpenFileNamesAnswer(nullptr);
    ASSERT_EQ(d.ops(), QList<int>{TEMPLATE_OP_ADD_IMAGES});
    EXPECT_EQ(d.v.listUploadPaths, QStringList{"/pc/a.png"});
    d.v.listUploadedImages = {Image("a_1.png")};
    d.Reply(TEMPLATE_OP_ADD_IMAGES, false) ;
    EXPECT_EQ(d.dlg->ImageView()->CurrentImageName(), "a_1.png") << "what was uploaded shows after a failure too";
    EXPECT_EQ(d.ops().last(), TEMPLATE_OP_CLEAR_ROI);
    EXPECT_EQ(d.sent.last().roi, "{}");
    EXPECT_TRUE(d.v.listUploadedImages.isEmpty());

    d.Draw();
    EXPECT_EQ(d.sent.last().op, TEMPLATE_OP_SET_ROI);
    EXPECT_TRUE(d.dlg->AddToTagButton()->isEnabled());
    EXPECT_TRUE(d.dlg->RectangleButton()->isChecked());
    d.dlg->AddToTagButton()->click();
    EXPECT_FALSE(d.dlg->AddToTagButton()->isEnabled());
    EXPECT_EQ(d.sent.last().op, TEMPLATE_OP_ADD_LABEL_WITH_SAMPLE);
    EXPECT_EQ(d.sent.last().operand, "*addlabel_1_Tag1");
    d.Accept(AsLabel(Label(1, "Tag1")));
    EXPECT_EQ(d.Rows(), "Tag1");
    EXPECT_EQ(d.sent.last().op, TEMPLATE_OP_ADD_SAMPLE);
    EXPECT_EQ(d.sent.last().operand, "*addsample_1_a_1.png");

    LabelData sample = Label(1, "");
    sample.listSamples << SampleData{7, QStringLiteral("7.jpg"), Picture(Qt::blue)};
    d.Accept(AsLabel(sample));
    EXPECT_EQ(d.dlg->TagRow(0)->TagData().nSampleCount, 1);
    ASSERT_EQ(d.dlg->ThumbnailList()->count(), 1);
    EXPECT_EQ(d.dlg->SampleTitle()->text(), "Tag1");
    EXPECT_EQ(d.sent.last().op, TEMPLATE_OP_CLEAR_ROI) << "the rectangle went into the sample";
    d.Accept();
    EXPECT_FALSE(d.dlg->AddToTagButton()->isEnabled());
    EXPECT_TRUE(d.dlg->DeleteRectButton()->isChecked());
}

TEST(TemplateTrainDialog, ANewTagTakesTheFirstFreeNumberAndTheLargestIdPlusOne)
{
    Dialog d({}, {Label(1, "Tag1"), Label(3, "Tag3")});
    EXPECT_EQ(d.Rows(), "Tag1,Tag3");
    d.dlg->AddTagButton()->click();
    EXPECT_FALSE(d.dlg->AddTagButton()->isEnabled());
    ASSERT_EQ(d.ops(), QList<int>{TEMPLATE_OP_ADD_LABEL});
    EXPECT_EQ(d.sent.last().operand, "*addlabel_4_Tag2");
    d.Accept(AsLabel(Label(4, "Tag2")));
    EXPECT_TRUE(d.dlg->AddTagButton()->isEnabled());
    EXPECT_EQ(d.Rows(), "Tag1,Tag3,Tag2");
    EXPECT_EQ(d.dlg->TagList()->currentRow(), 0) << "the current tag stays";
    d.dlg->AddTagButton()->click();
    EXPECT_EQ(d.sent.last().operand, "*addlabel_5_Tag4");
    d.Reply(TEMPLATE_OP_ADD_LABEL, false);
    EXPECT_TRUE(d.dlg->AddTagButton()->isEnabled()) << "a refused tag gives the button back";
    EXPECT_EQ(d.Rows(), "Tag1,Tag3,Tag2");
}

TEST(TemplateTrainDialog, LimitsWarnSendNothingAndGiveTheButtonsBack)
{
    QList<LabelData> eight;
    for (int id = 1; id <= 8; ++id)
        eight << Label(id, QStringLiteral("Tag%1").arg(id).toUtf8().constData(), id == 1 ? 5 : 0);
    Dialog d({Image("a")}, eight);
    d.dlg->AddTagButton()->click();
    EXPECT_EQ(d.hook.last().text, "The maximum number of tags is 8.");
    EXPECT_EQ(d.hook.last().title, "Alarm");
    EXPECT_TRUE(d.sent.isEmpty());
    EXPECT_TRUE(d.dlg->AddTagButton()->isEnabled());

    d.Draw();
    d.sent.clear();
    d.dlg->AddToTagButton()->click();
    EXPECT_EQ(d.hook.last().text, "The maximum number of samples is 5.");
    EXPECT_TRUE(d.sent.isEmpty());
    EXPECT_TRUE(d.dlg->AddToTagButton()->isEnabled());

    d.dlg->TagList()->setCurrentRow(1);
    d.dlg->AddToTagButton()->click();
    EXPECT_EQ(d.sent.last().operand, "*addsample_2_a");
    d.Reply(TEMPLATE_OP_ADD_SAMPLE, false);
    EXPECT_TRUE(d.dlg->AddToTagButton()->isEnabled()) << "a refused sample gives the button back";
}

TEST(TemplateTrainDialog, RenamesAreCheckedAgainstTheOtherTagsOnly)
{
    Dialog d({}, {Label(1, "Tag1"), Label(2, "Red_dark")});
    emit d.dlg->TagRow(0)->SigEditTagNameComplete(QStringLiteral("Red_dark"));
    EXPECT_EQ(d.hook.last().text, "The tag name already exists.");
    EXPECT_EQ(d.hook.last().title, "Prompt");
    EXPECT_TRUE(d.sent.isEmpty());
    emit d.dlg->TagRow(0)->SigEditTagNameComplete(QStringLiteral("Tag1"));
    ASSERT_EQ(d.sent.size(), 1);
    EXPECT_EQ(d.sent.last().operand, "*editlabel_1_Tag1");
    emit d.dlg->TagRow(1)->SigEditTagNameComplete(QStringLiteral("Blue_x"));
    EXPECT_EQ(d.sent.last().operand, "*editlabel_2_Blue_x");
    d.Accept(AsLabel(Label(2, "Blue_x")));
    EXPECT_EQ(d.Rows(), "Tag1,Blue_x");
}

TEST(TemplateTrainDialog, DeletingTagsSamplesAndImagesFollowsTheCamera)
{
    Dialog d({Image("A"), Image("B"), Image("C")}, {Label(1, "Tag1", 3), Label(2, "Tag2", 1)});
    EXPECT_EQ(d.dlg->ImageView()->CurrentImageName(), "C") << "each image goes to the shown place";
    EXPECT_EQ(d.dlg->ThumbnailList()->count(), 3);

    // The shown image goes: the next one takes its place, or the first after the last.
    d.dlg->ImageView()->OnDeleteBtnClicked();
    EXPECT_EQ(d.sent.last().operand, "C");
    d.Accept(QStringLiteral("C"));
    EXPECT_EQ(d.dlg->ImageView()->CurrentImageName(), "B");
    EXPECT_EQ(d.v.listImages.size(), 2);
    d.dlg->ImageView()->OnNextImgBtnClicked();
    d.dlg->ImageView()->OnDeleteBtnClicked();
    d.Accept(QStringLiteral("A"));
    EXPECT_EQ(d.dlg->ImageView()->CurrentImageName(), "B");

    // A sample.
    auto* thumb = dynamic_cast<CThumbnailItemWidget*>(
        d.dlg->ThumbnailList()->itemWidget(d.dlg->ThumbnailList()->item(1)));
    ASSERT_NE(thumb, nullptr);
    thumb->DeleteButton()->click();
    EXPECT_EQ(d.sent.last().op, TEMPLATE_OP_DELETE_SAMPLE);
    EXPECT_EQ(d.sent.last().operand, "11");
    d.Accept(QStringLiteral("11"));
    EXPECT_EQ(d.dlg->ThumbnailList()->count(), 2);
    EXPECT_EQ(d.dlg->TagRow(0)->TagData().nSampleCount, 2);
    EXPECT_EQ(d.v.listLabels.at(0).listSamples.size(), 2);

    // A tag: its delete button waits for the answer, failed or not.
    d.dlg->TagRow(0)->DeleteButton()->click();
    EXPECT_FALSE(d.dlg->TagRow(0)->DeleteButton()->isEnabled());
    EXPECT_EQ(d.sent.last().operand, "1");
    d.Reply(TEMPLATE_OP_DELETE_LABEL, false);
    EXPECT_TRUE(d.dlg->TagRow(0)->DeleteButton()->isEnabled());
    EXPECT_EQ(d.Rows(), "Tag1,Tag2");
    d.dlg->TagRow(0)->DeleteButton()->click();
    d.Accept(QStringLiteral("1"));
    EXPECT_EQ(d.Rows(), "Tag2");
    EXPECT_EQ(d.dlg->ThumbnailList()->count(), 1) << "the remaining tag's samples";
    EXPECT_TRUE(d.dlg->TagRow(0)->DeleteButton()->isEnabled());
}

TEST(TemplateTrainDialog, OkGeneratesTheModelAndCancelDropsTheChanges)
{
    for (const auto& [result, op] : {std::pair<int, int>{QDialog::Accepted, TEMPLATE_OP_GENERATE_MODEL},
                                     std::pair<int, int>{QDialog::Rejected, TEMPLATE_OP_CANCEL_MODEL}}) {
        Dialog d;
        d.dlg->done(result);
        ASSERT_EQ(d.ops(), QList<int>{op});
        EXPECT_EQ(d.sent.last().operand, "1");
    }
    Dialog d;
    d.dlg->done(5);
    EXPECT_TRUE(d.sent.isEmpty());
}

TEST(TemplateTrainDialog, ARequestAskedForDuringAnUpdateWaitsUntilTheWriteIsDone)
{
    Dialog d({}, {Label(1, "Tag1")});
    d.v.listUploadedImages = {Image("x")};
    d.v.nPendingOp = TEMPLATE_OP_ADD_IMAGES;
    d.v.bLastResult = true;
    d.dlg->OnNotifyParamUpdate();
    EXPECT_EQ(d.dlg->ImageView()->ImageCount(), 1);
    EXPECT_TRUE(d.sent.isEmpty()) << "the panel still works on the value";
    EXPECT_EQ(d.v.nPendingOp, TEMPLATE_OP_ADD_IMAGES);
    d.dlg->OnParamWriteDone();
    ASSERT_EQ(d.ops(), QList<int>{TEMPLATE_OP_CLEAR_ROI});
    EXPECT_EQ(d.sent.last().roi, "{}");
    d.dlg->OnParamWriteDone();
    EXPECT_EQ(d.sent.size(), 1) << "sent once";
}

// The template row as the panel makes it, with three settings and a row
// the dialog has no editor for.
const char kTemplateRow[] = R"(<Node ui_param_display_type="color_recog_template_train" ui_display_en_name="Template">
    <SubNode ui_param_name="CS" ui_param_type="Enumeration" ui_param_display_type="combobox"><EnumEntry Name="RGB" Value="0"/><EnumEntry Name="HSV" Value="1"/></SubNode>
    <SubNode ui_param_name="IB" ui_param_type="Boolean" ui_param_display_type="checkbox"/>
    <SubNode ui_param_name="N" ui_param_type="Integer" ui_param_display_type="spinbox"/>
    <SubNode ui_param_name="T" ui_param_type="Enumeration" ui_param_display_type="marksslider"><EnumEntry Name="Strict" Value="0"/><EnumEntry Name="Loose" Value="1"/></SubNode></Node>)";

struct TemplateRow {
    std::unique_ptr<editortest::Row> row;
    QPointer<TqLoTemplateTrainParamWidget> e;
    TemplateTrainParamValue* v = nullptr;
    QObject context;
    std::shared_ptr<QList<Request>> sent = std::make_shared<QList<Request>>();

    TemplateRow()
    {
        row = editortest::MakeRow(QString::fromLatin1(kTemplateRow));
        e = dynamic_cast<TqLoTemplateTrainParamWidget*>(row->editor);
        v = row->node->valueAs<TemplateTrainParamValue>();
        if (v)
            v->pNode = row->node;
        if (e)
            QObject::connect(e, &TqLoOneParamWidget::sigAction, &context, [v = v, sent = sent](int action, Node*) {
                if (action == PARAM_ACTION_VALUE_CHANGED)
                    *sent << Request{v->nPendingOp, v->strOperand, v->strRoiText};
            });
    }
};

TEST(TemplateTrainDialog, AFullReloadBuildsAnEditorPerSettingOfTheThreeKinds)
{
    TemplateRow t;
    ASSERT_TRUE(t.e && t.v);
    Dialog d;
    d.v.pNode = t.row->node;
    d.Reply(TEMPLATE_OP_RELOAD, true);
    const QList<TqLoOneParamWidget*>& editors = d.dlg->ParamEditors();
    ASSERT_EQ(editors.size(), 3) << "the number row has no editor here";
    EXPECT_GT(editors.at(2)->height(), editors.at(0)->height()) << "the marks slider lies under its name";
    EXPECT_EQ(editors.at(0)->GetNode()->strParamName, "CS");
    EXPECT_EQ(editors.at(2)->GetNode()->strParamName, "T");
    QSignalSpy forwarded(d.dlg.get(), &TqLoTemplateTrainDlg::sigAction);
    emit editors.at(1)->sigAction(PARAM_ACTION_VALUE_CHANGED, editors.at(1)->GetNode());
    EXPECT_EQ(forwarded.count(), 1);
    d.Reply(TEMPLATE_OP_RELOAD, true);
    EXPECT_EQ(d.dlg->ParamEditors().size(), 3) << "rebuilt, not added to";
}

// --- The template row ------------------------------------------------------------------------

TEST(TemplateTrainRow, ATileForEachTagWithItsFirstSampleAndName)
{
    TemplateRow t;
    ASSERT_TRUE(t.e && t.v);
    EXPECT_TRUE(t.row->node->bWaitForFinish) << "its requests wait behind the loading dialog";
    t.v->listLabels = {Label(1, "Red", 2), Label(2, "Empty")};
    t.e->UpdateWidget();
    ZEVCustomListWidget* tiles = t.e->TemplateList();
    ASSERT_EQ(tiles->count(), 2);
    EXPECT_EQ(tiles->item(0)->text(), "Red");
    EXPECT_EQ(tiles->item(0)->toolTip(), "Red");
    EXPECT_FALSE(tiles->item(0)->icon().isNull());
    EXPECT_EQ(tiles->item(1)->text(), "Empty");
    EXPECT_TRUE(tiles->item(1)->icon().isNull()) << "a tag without samples has no picture";
    EXPECT_FALSE(tiles->item(1)->flags() & Qt::ItemIsSelectable);

    t.e->SetButtonsEnabled(false);
    for (ZEVCustomPushButton* b : {t.e->EditButton(), t.e->ImportButton(), t.e->ExportButton(), t.e->ClearButton()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(tiles->count(), 2) << "the tiles stay while the camera runs";
    t.e->SetButtonsEnabled(true);
    EXPECT_TRUE(t.e->ClearButton()->isEnabled());
}

TEST(TemplateTrainRow, ImportExportAndClearSendOnlyWhatTheUserChose)
{
    TemplateRow t;
    ASSERT_TRUE(t.e && t.v);
    t.v->strModelName = QStringLiteral("ColorTemplate_3.bin");
    ZEVCustomModalHook hook(2);
    QString askedFilter;
    QString answer;
    TQRInterface::setFileDialogAnswer([&](const TQRInterface::FileDialogRequest& r) {
        askedFilter = r.filter;
        return answer;
    });
    t.e->ImportButton()->click();
    hook.queueFileAnswer(QString());
    t.e->ExportButton()->click();
    t.e->ClearButton()->click();
    EXPECT_EQ(hook.last().text, "Delete all templates?");
    EXPECT_TRUE(t.sent->isEmpty()) << "cancelled dialogs and a no send nothing";

    answer = QStringLiteral("/pc/in.bin");
    t.e->ImportButton()->click();
    EXPECT_EQ(askedFilter, "File(*.bin)");
    hook.queueFileAnswer(QStringLiteral("/pc/Model.bin"));
    t.e->ExportButton()->click();
    hook.queueAnswer(1);
    t.e->ClearButton()->click();
    TQRInterface::setFileDialogAnswer(nullptr);
    ASSERT_EQ(t.sent->size(), 3);
    EXPECT_EQ(t.sent->at(0).op, TEMPLATE_OP_IMPORT_MODEL);
    EXPECT_EQ(t.sent->at(0).operand, "/pc/in.bin");
    EXPECT_EQ(t.sent->at(1).op, TEMPLATE_OP_EXPORT_MODEL);
    EXPECT_EQ(t.sent->at(1).operand, "/pc/Model.bin");
    EXPECT_EQ(t.sent->at(2).op, TEMPLATE_OP_DELETE_MODEL);
    EXPECT_EQ(t.sent->at(2).operand, "ColorTemplate_3.bin");
}

TEST(TemplateTrainRow, AValueOfAnotherClassMakesEveryButtonANoOp)
{
    TemplateRow t;
    ASSERT_TRUE(t.e);
    t.row->node->pValue = std::make_unique<EnumParamValue>();
    ZEVCustomModalHook hook(1);
    TQRInterface::setFileDialogAnswer([](const TQRInterface::FileDialogRequest&) { return QStringLiteral("/pc/m.bin"); });
    hook.queueFileAnswer(QStringLiteral("/pc/m.bin"));
    for (ZEVCustomPushButton* b : {t.e->EditButton(), t.e->ImportButton(), t.e->ExportButton(), t.e->ClearButton()})
        b->click();
    TQRInterface::setFileDialogAnswer(nullptr);
    EXPECT_TRUE(t.sent->isEmpty());
    EXPECT_EQ(t.e->Dialog(), nullptr);
}

TEST(TemplateTrainRow, EditAsksForTheReloadBeforeTheDialogRunsAndPassesRefreshesOn)
{
    TemplateRow t;
    ASSERT_TRUE(t.e && t.v);
    ZEVCustomModalHook hook;
    int sentBeforeRun = -1;
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        auto* dlg = qobject_cast<TqLoTemplateTrainDlg*>(dialog);
        EXPECT_NE(dlg, nullptr);
        sentBeforeRun = t.sent->size();
        EXPECT_EQ(t.e->Dialog(), dlg);
        // The panel's refresh reaches the dialog.
        t.v->listLabels = {Label(1, "Red")};
        t.v->bLastResult = true;
        t.e->UpdateWidget();
        EXPECT_EQ(dlg->TagList()->count(), 1);
        dlg->done(QDialog::Accepted);
        return 1;
    });
    t.e->OnEditBtnClicked();
    EXPECT_EQ(sentBeforeRun, 1);
    ASSERT_GE(t.sent->size(), 2);
    EXPECT_EQ(t.sent->first().op, TEMPLATE_OP_RELOAD);
    EXPECT_EQ(t.sent->last().op, TEMPLATE_OP_GENERATE_MODEL);
    EXPECT_EQ(t.e->Dialog(), nullptr) << "gone once it returned";
    const int count = t.sent->size();
    t.e->UpdateWidget();
    EXPECT_EQ(t.sent->size(), count) << "refreshes after it only rebuild the tiles";
    EXPECT_EQ(t.e->TemplateList()->count(), 1);
}

TEST(TemplateTrainRow, AnEditorDestroyedWhileItsDialogRunsLeavesNothingBehind)
{
    TemplateRow t;
    ASSERT_TRUE(t.e && t.v);
    ZEVCustomModalHook hook;
    QPointer<TqLoTemplateTrainDlg> seen;
    hook.setDialogHandler([&](ZEVCustomMainWindow* dialog) {
        seen = qobject_cast<TqLoTemplateTrainDlg*>(dialog);
        delete t.e.data(); // a logout takes the panel
        return 0;
    });
    t.e->OnEditBtnClicked();
    EXPECT_TRUE(t.e.isNull());
    EXPECT_TRUE(seen.isNull()) << "the dialog went with its editor";
    EXPECT_EQ(t.v->nPendingOp, TEMPLATE_OP_RELOAD) << "nothing written after the editor went";
}

} // namespace
} // namespace templatetrain
