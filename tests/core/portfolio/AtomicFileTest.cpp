// Replacing a file whole: whichever writing system call fails, the target is the old file or the
// new one, and a failure after the new one took its place says so.
#include "core/portfolio/SafeIo.h"
#include "support/CoreFixture.h"

#include <QDir>
#include <QFile>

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

} // namespace
} // namespace nuvex::test
