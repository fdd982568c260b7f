// Replacing a file whole: whichever writing system call fails, the target is the old file or the
// new one, and a failure after the new one took its place says so.
#include "core/portfolio/SafeIo.h"
#include "support/CoreFixture.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvex::test {
namespace {

class AtomicFileTest : public CoreFixture {
protected:
    QString target = path(QStringLiteral("t.txt"));

    QByteArray contents() const
    {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(AtomicFileTest, AFailureAfterTheNewFileTookItsPlaceSaysSo)
{
    const struct {
        const char* name;
        bool replaces; // an old file is there, and commit() replaces it; else commitNew()
    } ways[] = {{"commit", true}, {"commitNew", false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const auto arrange = [&] {
            QFile::remove(target);
            if (way.replaces) {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("old");
            }
        };
        const auto write = [&] {
            AtomicFile out(target);
            out.write(QByteArray("new"));
            way.replaces ? out.commit() : out.commitNew();
        };
        arrange();
        const QByteArray before = contents();
        iofault::arm({});
        write();
        const std::int64_t calls = iofault::operations();
        iofault::disarm();
        ASSERT_EQ(contents(), QByteArray("new"));

        for (std::int64_t k = 1; k <= calls; ++k) {
            SCOPED_TRACE(k);
            arrange();
            iofault::arm({k, EIO, -1});
            bool placed = false;
            try {
                write();
                ADD_FAILURE() << "no error";
            } catch (const NotDurableError&) {
                placed = true;
            } catch (const NuvexError& e) {
                EXPECT_EQ(e.number(), NuvexError::DeviceIoError);
            }
            iofault::disarm();
            // Only the last call, the folder's sync, comes after the new file is in place.
            EXPECT_EQ(placed, k == calls);
            EXPECT_EQ(contents(), placed ? QByteArray("new") : before);
            EXPECT_EQ(
                files(), way.replaces || placed ? QStringList {QStringLiteral("t.txt")} : QStringList {});
        }
    }
}

// Work files a crash left behind go with the next work file for the same target; those of a
// program still at work (it holds their lock), those just made, and other names stay.
TEST_F(AtomicFileTest, LeftoversOfCrashedRunsAreRemovedByTheNextWriter)
{
    const auto make = [&](const QString& name, bool old) {
        const QString p = path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left");
        f.close();
        if (old) {
            const timespec past[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), past, 0), 0);
        }
        return p;
    };
    make(QStringLiteral(".t.txt.a1B2c3"), true); // a crash's leftover
    const QString live = make(QStringLiteral(".t.txt.d4E5f6"), true);
    make(QStringLiteral(".t.txt.g7H8i9"), false); // just made, not locked yet
    make(QStringLiteral(".t.txt.long_name"), true);
    make(QStringLiteral(".u.txt.j1K2l3"), true); // another target's
    // Another program at work on its file: it holds the lock.
    const int held = ::open(QFile::encodeName(live).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    AtomicFile out(target);
    out.write(QByteArray("new"));
    out.commit();
    ::close(held);
    EXPECT_EQ(files(),
        (QStringList {QStringLiteral(".t.txt.d4E5f6"), QStringLiteral(".t.txt.g7H8i9"),
            QStringLiteral(".t.txt.long_name"), QStringLiteral(".u.txt.j1K2l3"), QStringLiteral("t.txt")}));
    EXPECT_EQ(contents(), QByteArray("new"));
}

} // namespace
} // namespace nuvex::test
