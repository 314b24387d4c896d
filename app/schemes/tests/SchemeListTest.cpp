// The grid of scheme cards: one card per name, where new ones go, the
// current mark, the switching text, and a card's delete on the camera.
#include <QSignalSpy>

#include "SchemeExhibitWidget.h"
#include "SchemeFakeFixture.h"
#include "SchemeListWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

namespace lotqr::test {
namespace {

SCHEME_INFO Info(const QString& name, const QString& time = "2026-12-01 08:00:00")
{
    SCHEME_INFO info;
    info.strName = name;
    info.strCreateDateTime = time;
    return info;
}

class SchemeListTest : public SchemeFakeTest {
protected:
    QStringList RowOrder() const
    {
        QStringList names;
        for (int row = 0; row < list.count(); ++row)
            names << static_cast<SchemeExhibitWidget*>(list.itemWidget(list.item(row)))->SchemeInfo().strName;
        return names;
    }
    SchemeListWidget list{-1, 0};
};

TEST_F(SchemeListTest, ANameHasOneCardAndNewCardsComeFirst)
{
    list.AddOrUpdateScheme(Info("B"));
    list.AddOrUpdateScheme(Info("A"));
    list.AddOrUpdateScheme(Info("C"));
    list.AddOrUpdateScheme(Info("A", "2027-01-01 00:00:00"));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(RowOrder(), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(list.GetSchemeNames(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(list.Card("A")->SchemeInfo().strCreateDateTime, "2027-01-01 00:00:00");

    list.RemoveScheme("A");
    list.RemoveScheme("missing");
    FlushDeletes();
    EXPECT_EQ(RowOrder(), (QStringList{"C", "B"}));

    list.ClearSchemeList();
    FlushDeletes();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.GetSchemeNames().isEmpty());
    // A name cleared earlier comes back as a new card at row 0.
    list.AddOrUpdateScheme(Info("D"));
    list.AddOrUpdateScheme(Info("B"));
    list.ClearAllSchemes();
    list.AddOrUpdateScheme(Info("B"));
    EXPECT_EQ(RowOrder(), QStringList{"B"});
}

TEST_F(SchemeListTest, AnUpdateKeepsTheCardsNameAndShowsTheNewThumbnail)
{
    SCHEME_INFO first = Info("A");
    list.AddOrUpdateScheme(first);
    EXPECT_FALSE(list.Card("A")->Thumbnail()->pixmap(Qt::ReturnByValue).isNull()) << "no base image: the no-picture image";

    SCHEME_INFO later = Info("A", "later");
    later.strBaseImageName = "other";
    later.bHasBaseImage = true; // reported, but it did not decode
    list.AddOrUpdateScheme(later);
    const SchemeExhibitWidget* card = list.Card("A");
    EXPECT_TRUE(card->Thumbnail()->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(card->SchemeInfo().strCreateDateTime, "later");
    EXPECT_EQ(card->SchemeInfo().strBaseImageName, "");

    SCHEME_INFO decoded = later;
    decoded.imgBaseThumbnail = QImage(160, 120, QImage::Format_RGB32);
    decoded.imgBaseThumbnail.fill(Qt::red);
    list.AddOrUpdateScheme(decoded);
    EXPECT_EQ(card->Thumbnail()->pixmap(Qt::ReturnByValue).size(), QSize(152, 106));
}

TEST_F(SchemeListTest, OneCardAtMostIsCurrent)
{
    for (const char* name : {"A", "B"})
        list.AddOrUpdateScheme(Info(name));
    EXPECT_TRUE(list.Card("A")->SwitchButton()->text().isEmpty());
    list.SetCurrentScheme("B");
    EXPECT_EQ(list.Card("B")->SwitchButton()->text(), "Current Project");
    EXPECT_FALSE(list.Card("B")->SwitchButton()->isEnabled());
    EXPECT_EQ(list.Card("A")->SwitchButton()->text(), "Switch");
    EXPECT_TRUE(list.Card("A")->SwitchButton()->isEnabled());
    for (const QString& none : {QString(), QString("b"), QString("missing")}) {
        list.SetCurrentScheme(none);
        EXPECT_TRUE(list.Card("A")->SwitchButton()->isEnabled());
        EXPECT_TRUE(list.Card("B")->SwitchButton()->isEnabled()) << none.toStdString();
    }
}

TEST_F(SchemeListTest, EditAsksForASwitchOnlyAwayFromTheCurrentScheme)
{
    for (const char* name : {"A", "B"})
        list.AddOrUpdateScheme(Info(name));
    list.SetCurrentScheme("A");
    QSignalSpy edits(&list, &SchemeListWidget::SigEditScheme);
    list.Card("A")->IconButtons().at(0)->click();
    list.Card("B")->IconButtons().at(0)->click();
    ASSERT_EQ(edits.size(), 2);
    EXPECT_FALSE(edits[0][1].toBool());
    EXPECT_TRUE(edits[1][1].toBool());
}

TEST_F(SchemeListTest, TheSwitchingTextNamesTheTriggerInEffect)
{
    struct Case {
        bool di;
        bool comm;
        const char* text;
    };
    list.AddOrUpdateScheme(Info("A"));
    SCHEME_SWITCH_PARAMS p;
    p.strSwitchLineCfg = "DI1";
    p.strSwitchString = "go";
    for (const Case& c : {Case{true, true, "I/O Trigger: DI1"}, Case{false, true, "Communication Trigger: go"},
                          Case{false, false, "Auto-Switch: Off"}}) {
        p.bSwitchDiFlag = c.di;
        p.bSwitchCommFlag = c.comm;
        list.SetSchemeSwitchParams("A", p);
        const ZEVCustomPushButton* button = list.Card("A")->TriggerSettingButton();
        EXPECT_TRUE(button->toolTip().contains(c.text)) << button->toolTip().toStdString();
        // Shown whole, or elided to the button's room.
        const QString shown = button->text();
        EXPECT_TRUE(shown == c.text || (shown.endsWith(QChar(0x2026)) && QString(c.text).startsWith(shown.chopped(1))))
            << shown.toStdString();
    }
    list.SetSchemeSwitchParams("missing", p);
}

TEST_F(SchemeListTest, AMultiCameraCardOffersOnlyTheSwitch)
{
    SchemeListWidget multi(-1, 1);
    multi.AddOrUpdateScheme(Info("A"));
    multi.show();
    const SchemeExhibitWidget* card = multi.Card("A");
    for (ZEVCustomPushButton* button : card->IconButtons())
        EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(card->TriggerSettingButton()->isVisible());
    EXPECT_TRUE(card->SwitchButton()->isVisible());
}

TEST_F(SchemeListTest, NamesShowAsPlainText)
{
    list.AddOrUpdateScheme(Info("<b>bold</b>"));
    EXPECT_TRUE(list.Card("<b>bold</b>")->findChild<ZEVCustomLabel*>() != nullptr);
    for (const ZEVCustomLabel* label : list.Card("<b>bold</b>")->findChildren<ZEVCustomLabel*>()) {
        if (label->cFullText() == "<b>bold</b>") {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_TRUE(label->toolTip().contains("&lt;b&gt;"));
        }
    }
}

struct DeleteCase {
    const char* name;
    int answer;          // the question's answer
    bool cameraRefuses;
    bool withoutCamera;
    bool cardGoes;
    const char* error;   // null: no error box
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteFlow : public SchemeListTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteFlow, DeletesOnTheCameraBeforeTheCardGoes)
{
    const DeleteCase& c = GetParam();
    list.AddOrUpdateScheme(Info(QString::fromUtf8("方案")));
    hook.queueAnswer(c.answer);
    if (c.cameraRefuses)
        camera->FailCall("DeleteProject");
    if (c.withoutCamera)
        ReleaseCamera();
    list.Card(QString::fromUtf8("方案"))->IconButtons().at(3)->click();
    FlushDeletes();
    EXPECT_EQ(hook.records().at(0).kind, "ask");
    EXPECT_EQ(hook.records().at(0).text, "Delete the project?");
    EXPECT_EQ(list.GetSchemeNames().isEmpty(), c.cardGoes);
    EXPECT_EQ(list.count(), c.cardGoes ? 0 : 1);
    if (c.error) {
        EXPECT_EQ(hook.last().text, c.error);
    } else {
        EXPECT_EQ(hook.count(), 1);
    }
    if (camera) {
        EXPECT_EQ(camera->CallLog().contains(QString::fromUtf8("DeleteProject(方案)")), c.answer == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteFlow,
    ::testing::Values(DeleteCase{"Confirmed", 1, false, false, true, nullptr},
                      DeleteCase{"Cancelled", 2, false, false, false, nullptr},
                      DeleteCase{"Refused", 1, true, false, false, "Deleting project failed."},
                      DeleteCase{"NoCamera", 1, false, true, false, "Deleting project failed."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lotqr::test
