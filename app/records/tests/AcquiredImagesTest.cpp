// The acquired-image page and the import dialog over a scripted camera: the
// image-list document, the item store's window, the paging control, the
// thumbnails the update thread makes, and the page's choices per mode.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QResource>
#include <QSignalSpy>
#include <QTest>

#include "AppGlobals.h"
#include "ImageListDocument.h"
#include "ImgListView.h"
#include "ImgListViewData.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceImgImportWidget.h"
#include "TqLoDeviceImgWidget.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomLineEdit.h"
#include "TqLoImgPreviewWidget.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPagingCtrl.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "lotqr/testsupport/HostilePictures.h"
#include "lotqr/testsupport/FakeCameraTest.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace lotqr::test {
namespace {

constexpr int kWaitMs = 20000;

QByteArray Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QList<FakeControl::StoredImage> StoredImages(int count)
{
    const QByteArray jpeg = Jpeg(64, 48);
    QList<FakeControl::StoredImage> images;
    for (int i = 1; i <= count; ++i)
        images.append({QStringLiteral("Image_%1.jpg").arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("2026-12-01 08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                       i % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0"), jpeg});
    return images;
}

TEST(ImageListDocumentTest, ReadsTheCamerasListAndRefusesWhatIsNotOne)
{
    struct Case {
        const char* json;
        ImageListDocument::Error error;
        bool totalRead;
        int total;
        int entries;
    };
    const Case cases[] = {
        {R"({"TotleNum":"3","stImageParamList":[{"strImageName":"a.jpg"},7,{"strImageName":5}]})",
         ImageListDocument::NoError, true, 3, 2},
        {R"({"TotleNum":"0","stImageParamList":"not read"})", ImageListDocument::NoError, true, 0, 0},
        {R"({"TotleNum":"-4"})", ImageListDocument::NoError, true, 0, 0},
        {R"({"TotleNum":"many","stImageParamList":[{}]})", ImageListDocument::NoError, true, 0, 0},
        {R"({"TotleNum":3,"stImageParamList":[{}]})", ImageListDocument::TotalNotText, false, 0, 0},
        {R"({"stImageParamList":[{}]})", ImageListDocument::TotalNotText, false, 0, 0},
        {R"({"TotleNum":"2","stImageParamList":{}})", ImageListDocument::ListNotArray, true, 2, 0},
        {R"({"TotleNum":"2","stImageParamList":[]})", ImageListDocument::ListEmpty, true, 2, 0},
        {R"({})", ImageListDocument::EmptyObject, false, 0, 0},
        {R"([1,2])", ImageListDocument::NotAnObject, false, 0, 0},
        {R"({"TotleNum":"2", "stImage)", ImageListDocument::NotAnObject, false, 0, 0},
        // Qt's reader would lose the list the second one replaces.
        {R"({"TotleNum":"1","stImageParamList":[{}],"stImageParamList":[{}]})", ImageListDocument::NotAnObject,
         false, 0, 0},
        {"", ImageListDocument::NotAnObject, false, 0, 0},
    };
    for (const Case& c : cases) {
        const ImageListDocument list = ImageListDocument::Parse(c.json, int(qstrlen(c.json)));
        EXPECT_EQ(list.error, c.error) << c.json;
        EXPECT_EQ(list.totalRead, c.totalRead) << c.json;
        EXPECT_EQ(list.total, c.total) << c.json;
        EXPECT_EQ(list.entries.size(), c.entries) << c.json;
        EXPECT_EQ(list.ok(), list.errorText().isEmpty()) << c.json;
    }
    const ImageListDocument list = ImageListDocument::Parse(cases[0].json, int(qstrlen(cases[0].json)));
    EXPECT_EQ(list.entries.at(0).name, "a.jpg");
    EXPECT_TRUE(list.entries.at(1).name.isEmpty()) << "a member that is no string reads as empty";
    EXPECT_EQ(ImageListDocument::Parse(nullptr, 5).error, ImageListDocument::NotAnObject);
}

TEST(ImgListViewDataTest, TheWindowKeepsTheNewestThousandAndTrimCutsTheMap)
{
    ImgListViewData store;
    EXPECT_FALSE(store.UpdateWindow(true)) << "an empty map";
    EXPECT_EQ(store.ItemAt(0), nullptr);
    QList<ImgListViewItem*> created;
    for (int i = 0; i < 1200; ++i)
        created << store.CreateItem();
    ASSERT_TRUE(store.UpdateWindow(true));
    store.Publish();
    EXPECT_EQ(store.Count(), 1000);
    ASSERT_EQ(store.VisibleCount(), 1000);
    EXPECT_EQ(store.ItemAt(0), created.at(200)) << "the newest 1000, in creation order";
    EXPECT_EQ(store.ItemAt(999), created.last());
    EXPECT_EQ(store.RowOf(created.first()), -1);
    EXPECT_FALSE(store.UpdateWindow(true)) << "nothing new";

    store.Clear();
    for (int i = 0; i < 10000; ++i)
        store.CreateItem();
    store.UpdateWindow(true);
    store.Trim();
    EXPECT_EQ(store.ItemCount(), 10000);
    ImgListViewItem* newest = store.CreateItem();
    store.UpdateWindow(true);
    store.Trim();
    EXPECT_EQ(store.ItemCount(), 5000);
    store.Publish();
    EXPECT_EQ(store.ItemAt(store.VisibleCount() - 1), newest) << "the rows shown survive";
    EXPECT_EQ(store.ItemByKey(newest->key), newest);
}

TEST(PagingCtrlTest, CountsPagesAndReportsOnlyTheUsersMoves)
{
    ZEVCustomPagingCtrl paging;
    paging.setPageNumberList({20, 100});
    paging.setPageNumberIndex(0);
    paging.setCurrentPage(1);
    QSignalSpy moves(&paging, &ZEVCustomPagingCtrl::currentChange);
    QSignalSpy sizes(&paging, &ZEVCustomPagingCtrl::pageNumberChange);
    paging.setTotalNum(57);
    EXPECT_EQ(paging.pageCount(), 3);
    for (int i = 0; i < ZEVCustomPagingCtrl::kButtonCount; ++i)
        EXPECT_EQ(!paging.PageButton(i)->isHidden(), i < 3) << i;
    EXPECT_TRUE(paging.BackGroupButton()->isHidden());
    EXPECT_TRUE(paging.ForwardGroupButton()->isHidden());
    EXPECT_FALSE(paging.PreviousButton()->isEnabled());
    paging.PageButton(2)->click();
    EXPECT_EQ(paging.currentPage(), 3);
    EXPECT_FALSE(paging.NextButton()->isEnabled());
    EXPECT_EQ(paging.PageButton(2)->cStyleSelector(), "LO_Btn_Orangle_Sub");
    EXPECT_EQ(paging.PageButton(0)->cStyleSelector(), "LO_Btn_WhiteBakground");

    paging.PageSizeBox()->setCurrentIndex(1); // 100 per page on page 3
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves.at(1), (QList<QVariant>{1, 3}));
    EXPECT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes.at(0).at(0).toInt(), 100);

    paging.PageSizeBox()->setCurrentIndex(0);
    paging.setCurrentPage(3);
    moves.clear();
    paging.setTotalNum(30);
    EXPECT_EQ(paging.currentPage(), 2) << "lowered to the page count";
    EXPECT_TRUE(moves.isEmpty()) << "silently";

    paging.setTotalNum(50 * 20);
    paging.setCurrentPage(10);
    EXPECT_EQ(paging.PageButton(5)->text(), "12");
    paging.PageButton(5)->click();
    EXPECT_EQ(paging.currentPage(), 12);
    paging.setCurrentPage(10);
    paging.ForwardGroupButton()->click();
    EXPECT_EQ(paging.currentPage(), 15);
    paging.setCurrentPage(10);
    paging.BackGroupButton()->click();
    EXPECT_EQ(paging.currentPage(), 5);
    paging.setCurrentPage(48);
    QStringList shown;
    for (int i = 0; i < ZEVCustomPagingCtrl::kButtonCount; ++i)
        shown << paging.PageButton(i)->text();
    EXPECT_EQ(shown, QString("1 45 46 47 48 49 50").split(' '));
    EXPECT_TRUE(paging.ForwardGroupButton()->isHidden());
    paging.BackGroupButton()->click();
    EXPECT_EQ(paging.currentPage(), 43);
}

class AcquiredImagesTest : public FakeCameraTest {
protected:
    // Search, then wait until the pass has ended and the page shows it.
    bool Search(TqLoDeviceImgWidget& page, const std::function<bool()>& done)
    {
        page.SearchButton()->click();
        return QTest::qWaitFor(done, kWaitMs);
    }
    static QModelIndex Row(TqLoDeviceImgWidget& page, int row)
    {
        return page.ListView()->model()->index(row, 0);
    }
    static void ClickRow(TqLoDeviceImgWidget& page, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ImgListView* list = page.ListView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(Row(page, row)).center());
    }
    QStringList QueriedPages() const
    {
        return camera->CallLog().filter(QStringLiteral("QuerySaveImage"));
    }

    XdgRedirect home;
};

TEST_F(AcquiredImagesTest, SearchListsAPageAndThePagingControlMovesThroughThem)
{
    camera->SetStoredImages(StoredImages(57));
    TqLoDeviceImgWidget page(nullptr, QAbstractItemView::MultiSelection);
    page.show();
    EXPECT_TRUE(QueriedPages().isEmpty()) << "nothing before Search";
    EXPECT_FALSE(page.SelectAllBox()->isEnabled());
    EXPECT_TRUE(page.PagingCtrl()->isHidden());
    ASSERT_TRUE(Search(page, [&] { return page.ListView()->GetImageNames().size() == 10; }));
    EXPECT_EQ(page.ListView()->GetImageNames().first(), "Image_001.jpg");
    EXPECT_EQ(QueriedPages(), QStringList{"QuerySaveImage(1, 10)"}) << "the fallback page sizes begin at 10";
    EXPECT_FALSE(page.PagingCtrl()->isHidden());
    EXPECT_EQ(page.PagingCtrl()->pageCount(), 6);
    EXPECT_TRUE(page.SelectAllBox()->isEnabled());
    const auto* item = static_cast<const ImgListViewItem*>(Row(page, 3).internalPointer());
    EXPECT_EQ(item->runStatus, "1");
    EXPECT_EQ(item->thumbnail.size(), QSize(64, 48));

    page.PagingCtrl()->NextButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.ListView()->GetImageNames().value(0) == "Image_011.jpg"; }, kWaitMs));
    page.PagingCtrl()->PageButton(ZEVCustomPagingCtrl::kButtonCount - 1)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.ListView()->GetImageNames().size() == 7; }, kWaitMs))
        << "the last page holds 7";
    EXPECT_EQ(page.ListView()->GetImageNames().last(), "Image_057.jpg");
    EXPECT_EQ(hook.count(), 0) << "no box along the way";
    const int reads = camera->CallCount(QStringLiteral("ReadSaveImage"));
    page.PagingCtrl()->PreviousButton()->click();
    page.PagingCtrl()->NextButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.ListView()->GetImageNames().size() == 7; }, kWaitMs)) << "a page change while the page before loads";
    EXPECT_LE(camera->CallCount(QStringLiteral("ReadSaveImage")), reads + 10) << "page 6 came from the cache";
}

TEST_F(AcquiredImagesTest, TheFiltersMakeTheQuery)
{
    camera->SetEnumEntries(QStringLiteral("SaveImageType"), {{"All", 0}, {"JPG", 1}});
    camera->SetEnumEntries(QStringLiteral("SaveImageResultType"), {{"NG", 2}, {"OK", 1}});
    camera->SetEnumEntries(QStringLiteral("SaveImagePageNumber"), {{"All", 10000000}, {"PerPage20", 20}, {"PerPage50", 50}});
    camera->SetStoredImages(StoredImages(3));
    TqLoDeviceImgWidget page(nullptr, QAbstractItemView::MultiSelection);
    EXPECT_EQ(page.PagingCtrl()->PageSizeBox()->count(), 2) << "\"every image\" is no page size";
    page.KeywordEdit()->setText(QStringLiteral("Image_00"));
    ASSERT_TRUE(Search(page, [&] { return page.ListView()->GetImageNames().size() == 3; }));
    const TqLoControlInterface::ImageQuery& query = page.Query();
    EXPECT_EQ(query.pageNumber, 20);
    EXPECT_EQ(query.page, 1);
    EXPECT_EQ(query.resultType, 2);
    EXPECT_EQ(query.type, 0);
    EXPECT_EQ(query.keyword, "Image_00");
    EXPECT_EQ(query.start.date(), QDate(1970, 1, 1)) << "no period: every date";
    EXPECT_EQ(query.end.date(), QDate(2100, 1, 1));

    EXPECT_TRUE(page.Calendar()->isHidden());
    page.ExtendButton()->click();
    EXPECT_FALSE(page.Calendar()->isHidden());
    EXPECT_EQ(page.ExtendButton()->text(), "Pick up");
    ASSERT_TRUE(Search(page, [&] { return page.ListView()->GetImageNames().size() == 3; }));
    EXPECT_EQ(page.Query().start, page.Calendar()->cGetStartDateTime());
    EXPECT_EQ(page.Query().end, page.Calendar()->cGetEndDateTime());
    EXPECT_EQ(page.Query().start.daysTo(page.Query().end), 1) << "the last day";
    page.ExtendButton()->click();
    EXPECT_TRUE(page.Calendar()->isHidden());
    EXPECT_EQ(page.ExtendButton()->text(), "Extend");

    QString typed = QStringLiteral("a b/c");
    int at = 0;
    EXPECT_EQ(page.KeywordEdit()->validator()->validate(typed, at), QValidator::Invalid)
        << "spaces and slashes are no keyword";
}

TEST_F(AcquiredImagesTest, ChoicesInModeOneAndAcrossAllPagesInModeTwo)
{
    camera->SetStoredImages(StoredImages(57));
    {
        TqLoDeviceImgImportWidget dialog(nullptr, QAbstractItemView::SingleSelection);
        TqLoDeviceImgWidget* page = dialog.Page();
        EXPECT_TRUE(page->SelectAllBox()->isHidden()) << "mode 1 hides the select-all controls";
        EXPECT_TRUE(page->SelectPageBox()->isHidden());
        EXPECT_TRUE(page->SelectedLabel()->isHidden());
        EXPECT_TRUE(page->DeleteButton()->isHidden());
        dialog.show();
        EXPECT_EQ(dialog.exec(), 0) << "OK with nothing chosen leaves the dialog open";
        ASSERT_TRUE(Search(*page, [&] { return page->ListView()->GetImageNames().size() == 10; }));
        ClickRow(*page, 2);
        ClickRow(*page, 4, Qt::ControlModifier);
        EXPECT_EQ(dialog.GetSelectedImages(), QStringList{"Image_005.jpg"}) << "one image at most";
        EXPECT_EQ(dialog.exec(), 1);
    }

    TqLoDeviceImgImportWidget dialog(nullptr, QAbstractItemView::MultiSelection);
    TqLoDeviceImgWidget& page = *dialog.Page();
    EXPECT_TRUE(page.DeleteButton()->isHidden());
    EXPECT_TRUE(page.ExportButton()->isHidden());
    EXPECT_FALSE(page.SelectAllBox()->isHidden());
    dialog.show();
    ASSERT_TRUE(Search(page, [&] { return page.ListView()->GetImageNames().size() == 10; }));
    ClickRow(page, 1);
    ClickRow(page, 3);
    EXPECT_EQ(dialog.GetSelectedImages(), (QStringList{"Image_002.jpg", "Image_004.jpg"}));
    EXPECT_TRUE(page.SelectedLabel()->text().contains(">2<"));

    camera->ClearCallLog();
    page.SelectAllBox()->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.GetSelectedImages().size() == 57; }, kWaitMs));
    EXPECT_EQ(QueriedPages(), QStringList{"QuerySaveImage(1, 10000000)"}) << "every name in one query";
    EXPECT_EQ(camera->CallCount(QStringLiteral("ReadSaveImage")), 0) << "names only";
    EXPECT_TRUE(page.SelectedLabel()->text().contains(">57<"));
    EXPECT_TRUE(page.SelectPageBox()->isChecked());
    EXPECT_TRUE(page.DeleteButton()->isEnabled());

    QSignalSpy pageAll(page.SelectPageBox(), &QCheckBox::stateChanged);
    ClickRow(page, 0); // unchosen
    EXPECT_EQ(dialog.GetSelectedImages().size(), 56);
    EXPECT_FALSE(dialog.GetSelectedImages().contains("Image_001.jpg"));
    EXPECT_FALSE(page.SelectPageBox()->isChecked());
    EXPECT_EQ(pageAll.size(), 1);
    EXPECT_EQ(dialog.GetSelectedImages(), page.GetSelectedImageNames());

    page.PagingCtrl()->NextButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.ListView()->GetImageNames().value(0) == "Image_011.jpg"; }, kWaitMs));
    EXPECT_EQ(page.ListView()->selectionModel()->selectedIndexes().size(), 10) << "later pages arrive chosen";
    EXPECT_TRUE(page.SelectPageBox()->isChecked());

    page.SelectAllBox()->setChecked(false);
    EXPECT_TRUE(dialog.GetSelectedImages().isEmpty());
    EXPECT_FALSE(page.DeleteButton()->isEnabled());
}

TEST_F(AcquiredImagesTest, AnEmptyListAFailedReadAndAMalformedListEachGetTheirBox)
{
    TqLoDeviceImgWidget page(nullptr, QAbstractItemView::MultiSelection);
    ASSERT_TRUE(Search(page, [&] { return hook.count() > 0; }));
    EXPECT_EQ(hook.last().kind, "information");
    EXPECT_EQ(hook.last().text, "No data.");
    EXPECT_TRUE(page.PagingCtrl()->isHidden());

    hook.clear();
    camera->FailCall(QStringLiteral("QuerySaveImage"));
    ASSERT_TRUE(Search(page, [&] { return hook.count() > 0; }));
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(hook.last().title, "Prompt");
    EXPECT_EQ(hook.last().text, "Getting image list failed.");
    camera->FailCall(QStringLiteral("QuerySaveImage"), 0, 0);

    // A list that is not one is an error, never "No data."; the pages it
    // counted before go.
    camera->SetStoredImages(StoredImages(3));
    for (const char* malformed : {"{\"TotleNum\":3,\"stImageParamList\":[]}", "{\"TotleNum\":\"2\",\"stImage",
                                  "{\"TotleNum\":\"2\",\"stImageParamList\":[1,2]}"}) {
        camera->SetDeviceFile(QStringLiteral("QuerySaveImage"), QByteArray());
        ASSERT_TRUE(Search(page, [&] { return page.ListView()->GetImageNames().size() == 3; }));
        EXPECT_FALSE(page.PagingCtrl()->isHidden());
        hook.clear();
        camera->SetDeviceFile(QStringLiteral("QuerySaveImage"), QByteArray(malformed));
        ASSERT_TRUE(Search(page, [&] { return hook.count() > 0; })) << malformed;
        EXPECT_EQ(hook.last().kind, "error") << malformed;
        EXPECT_EQ(hook.last().text, "Parsing image list failed.") << malformed;
        EXPECT_TRUE(page.ListView()->GetImageNames().isEmpty()) << malformed;
        EXPECT_TRUE(page.PagingCtrl()->isHidden()) << malformed;
    }
}

TEST_F(AcquiredImagesTest, ThumbnailsAreScaledReadAgainWhenLargeAndDumpedWhenUndecodable)
{
    const QByteArray large = Jpeg(1000, 1000);
    camera->SetStoredImages({{"big.jpg", "2026-12-01 08:00:00", "0", large},
                             {"wide.jpg", "2026-12-01 08:00:01", "2", Jpeg(600, 400)},
                             {"broken.jpg", "2026-12-01 08:00:02", "1", QByteArray(2000, 'x')},
                             {"bomb.jpg", "2026-12-01 08:00:03", "1", JpegClaimingSize(Jpeg(64, 48), QSize(9000, 9000))}});
    TqLoDeviceImgWidget page(nullptr, QAbstractItemView::MultiSelection);
    ASSERT_TRUE(Search(page, [&] { return page.ListView()->GetImageNames().size() == 4; }));
    const auto thumbnail = [&](int row) {
        return static_cast<const ImgListViewItem*>(Row(page, row).internalPointer())->thumbnail;
    };
    EXPECT_EQ(thumbnail(0).size(), QSize(512, 512));
    EXPECT_EQ(thumbnail(1).size(), QSize(600, 400)) << "fits already";
    EXPECT_TRUE(thumbnail(2).isNull());
    EXPECT_TRUE(thumbnail(3).isNull()) << "a header claiming 81 megapixels is not decoded";
    const QStringList reads = camera->CallLog().filter(QStringLiteral("ReadSaveImage(big.jpg"));
    EXPECT_EQ(reads, (QStringList{"ReadSaveImage(big.jpg, 1024)", QStringLiteral("ReadSaveImage(big.jpg, %1)").arg(large.size())}))
        << "the second read into a buffer of exactly its size";
    QFile dump(TQRInterface::userDataPath() + QStringLiteral("/broken.jpg"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.readAll(), QByteArray(2000, 'x'));

    QSignalSpy shown(page.ListView(), &ImgListView::SigDoubleClicked);
    page.show();
    const QRect cell = page.ListView()->visualRect(Row(page, 0));
    QTest::mouseClick(page.ListView()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(page.ListView()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(page.Preview()->isVisible());
    EXPECT_EQ(page.Preview()->OriginalSize(), QSize(512, 512));
    EXPECT_EQ(page.Preview()->Shown().size(), QSize(616, 512));
}

} // namespace
} // namespace lotqr::test
