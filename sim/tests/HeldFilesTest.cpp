// Large device files stored after the answer: what reads find meanwhile and
// after, and that nothing taken is lost.
#include <gtest/gtest.h>

#include <QFile>
#include <QSaveFile>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "device/HeldFiles.h"
#include "lotqr/testsupport/TempDir.h"

namespace camsim::test {
namespace {

HeldFiles::Bytes BytesOf(const std::string& text) { return std::make_shared<std::vector<uint8_t>>(text.begin(), text.end()); }

std::string FolderText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
}

// Writes the file as the camera's store does; a gate holds the writer back
// while it is closed.
class FolderStore {
public:
    HeldFiles::Store store()
    {
        return [this](const std::string& path, const std::vector<uint8_t>& bytes) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
            if (m_failing)
                return false;
            QSaveFile file(QString::fromStdString(path));
            return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size()) && file.commit();
        };
    }
    void close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
        m_entered = false;
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Until the writer waits at the closed gate.
    void waitEntered()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void fail() { m_failing = true; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = true;
    bool m_entered = false;
    bool m_failing = false;
};

TEST(CamsimHeldFiles, AFileReadsAtOnceIsStoredAndANewerOneWaitsItsTurn)
{
    lotqr::test::TempDir folder;
    const std::string path = folder.path().toStdString() + "/file";
    FolderStore folderStore;
    HeldFiles held(folderStore.store());
    folderStore.close();
    held.hold(path, BytesOf("first"));
    folderStore.waitEntered(); // the first is being stored
    EXPECT_EQ(held.find(path) ? std::string(held.find(path)->begin(), held.find(path)->end()) : "", "first");
    const HeldFiles::Bytes before = held.hold(path, BytesOf("second"));
    ASSERT_TRUE(before);
    EXPECT_EQ(std::string(before->begin(), before->end()), "first") << "the file it replaces is given back";
    EXPECT_EQ(held.waiting(), 1u);
    const HeldFiles::Bytes found = held.find(path);
    ASSERT_TRUE(found);
    EXPECT_EQ(std::string(found->begin(), found->end()), "second");
    folderStore.open();
    held.settle(path);
    EXPECT_EQ(held.waiting(), 0u);
    EXPECT_EQ(FolderText(path), "second") << "the newer file is stored after the older one";
    EXPECT_TRUE(held.find(path)) << "a stored file still serves reads";
}

TEST(CamsimHeldFiles, AFileChangedInTheFolderOrNotStoredReadsFromTheFolder)
{
    lotqr::test::TempDir folder;
    const std::string path = folder.path().toStdString() + "/file";
    FolderStore folderStore;
    HeldFiles held(folderStore.store());
    held.hold(path, BytesOf("camera's"));
    held.settle(path);
    ASSERT_TRUE(held.find(path));
    {
        QSaveFile other(QString::fromStdString(path));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another writer's");
        ASSERT_TRUE(other.commit());
    }
    EXPECT_FALSE(held.find(path)) << "the folder's file is no longer the one held";

    folderStore.fail();
    held.hold(path, BytesOf("lost"));
    held.settle(path);
    EXPECT_FALSE(held.find(path)) << "a file that could not be stored is not held on";
    EXPECT_EQ(FolderText(path), "another writer's");
}

TEST(CamsimHeldFiles, StoredFilesAreKeptUpToTheLimitTheNewestFirstAndNoneIsLostAtTheEnd)
{
    lotqr::test::TempDir folder;
    const std::string first = folder.path().toStdString() + "/first";
    const std::string second = folder.path().toStdString() + "/second";
    const std::string last = folder.path().toStdString() + "/last";
    FolderStore folderStore;
    {
        HeldFiles held(folderStore.store(), 10);
        held.hold(first, BytesOf("123456"));
        held.settle();
        held.hold(second, BytesOf("abcdef"));
        held.settle();
        EXPECT_FALSE(held.find(first)) << "past the limit the oldest stored file goes";
        EXPECT_TRUE(held.find(second));
        held.release(second);
        EXPECT_FALSE(held.find(second));
        EXPECT_EQ(FolderText(second), "abcdef");
        folderStore.close();
        held.hold(first, BytesOf("being stored"));
        folderStore.waitEntered();
        held.hold(last, BytesOf("waiting"));
        folderStore.open();
    }
    EXPECT_EQ(FolderText(first), "being stored");
    EXPECT_EQ(FolderText(last), "waiting") << "the store's end stores every file still waiting";
}

} // namespace
} // namespace camsim::test
