// Every writing command as a whole nuvex-cli run, with each of its writing system calls failed in
// turn (a full disk, a broken drive, a rename across devices): the run must fail with a message,
// and its file must be exactly the old one, or the complete new one when only making that durable
// failed.
#include "cli/CliRunner.h"
#include "core/portfolio/FileBuilder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <memory>
#include <vector>

namespace nuvex::test {
namespace {

// The files a command starts from.
enum class Start { Nothing, Cards, CardsAndFree, OldFormat, WrongHeads };

struct Writer {
    const char* name;
    Start start;
    QStringList args; // "{dir}" stands for the folder of the run
    const char* target; // the file the command writes, in that folder
    bool pastesCard = false; // standard input: the card text of the first card
    // A command of two steps may also stop with the first one done: what these arguments make.
    QStringList firstStep = {};
};

QStringList words(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << QString::fromUtf8(s);
    return out;
}

const std::vector<Writer>& writers()
{
    static const std::vector<Writer> list = {
        {"new", Start::Nothing, words({"new", "{dir}/p.nvx"}), "p.nvx"},
        {"import", Start::Cards, words({"import", "{dir}/p.nvx", "{dir}/cards.csv"}), "p.nvx"},
        {"delete and shorten", Start::Cards, words({"--yes", "delete", "{dir}/p.nvx", "1"}), "p.nvx", false,
            words({"delete", "{dir}/p.nvx", "1"})},
        {"pack", Start::CardsAndFree, words({"pack", "{dir}/p.nvx"}), "p.nvx"},
        {"upgrade", Start::OldFormat, words({"upgrade", "{dir}/p.nvx"}), "p.nvx"},
        {"annotate", Start::Cards, words({"annotate", "{dir}/p.nvx", "Savings"}), "p.nvx"},
        {"yield --save", Start::Cards, words({"yield", "{dir}/p.nvx", "2", "--save"}), "p.nvx"},
        {"paste", Start::Cards, words({"paste", "{dir}/p.nvx"}), "p.nvx", true},
        {"convert", Start::Cards, words({"--yes", "convert", "{dir}/p.nvx", "2"}), "p.nvx"},
        {"quotes create", Start::Cards, words({"quotes", "{dir}/p.nvx", "create"}), "p.txt"},
        {"quotes complete", Start::Cards, words({"quotes", "{dir}/p.nvx", "complete"}), "p.txt"},
        {"quotes import", Start::Cards, words({"quotes", "{dir}/p.nvx", "import", "{dir}/source.txt"}),
            "p.txt"},
        {"check --repair", Start::WrongHeads, words({"check", "{dir}/p.nvx", "--repair"}), "p.nvx"},
        {"topten --png", Start::Cards,
            words({"topten", "{dir}/p.nvx", "--analysis", "investment", "--until", "2026-12-13", "--png",
                "{dir}/chart.png"}),
            "chart.png"},
        {"tdev --png", Start::Cards,
            words({"tdev", "{dir}/p.nvx", "--until", "2026-12-13", "--png", "{dir}/chart.png"}), "chart.png"},
    };
    return list;
}

// A card whose shares are held, and one whose shares are all sold (its yield not stored yet).
FileBuilder cards()
{
    return FileBuilder::format3()
        .card({"Held", 10, -100}, {purchase(10, 2, 1, 2026, -1000)})
        .card({"Sold", 0, 200}, {purchase(5, 2, 1, 2025, -500), sale(5, 2, 7, 2026, 700)});
}

const struct InjectedError {
    int error;
    const char* says;
} Errors[] = {{ENOSPC, "Disk full"}, {EIO, "Device I/O error"}, {EXDEV, "Path/File access error"}};

// One folder a command runs in.
class Folder {
public:
    explicit Folder(QString dir)
        : m_dir(std::move(dir))
    {
    }
    const QString& dir() const { return m_dir; }
    QString file(const char* name) const { return m_dir + QLatin1Char('/') + QString::fromLatin1(name); }

    void arrange(Start start) const
    {
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        put("p.txt", "an old quotes file\r\n");
        put("chart.png", "an old picture");
        put("cards.csv", "New,p,2026-03-01,1,50\n");
        put("source.txt", "Held 12.5\r\n");
        const QString pf = file("p.nvx");
        switch (start) {
        case Start::Nothing: break;
        case Start::Cards: cards().writeTo(pf); break;
        case Start::CardsAndFree:
            cards().freeSegment().card({"Last", 1, -10}, {purchase(1, 3, 1, 2026, -10)}).writeTo(pf);
            break;
        case Start::OldFormat:
            FileBuilder::format2().card({"A"}, {purchase(2, 1, 1, 2001, -20)}, Layout::Narrow).writeTo(pf);
            break;
        case Start::WrongHeads:
            FileBuilder::format3().card({"A", 99, -1}, {purchase(2, 1, 1, 2001, -20)}).writeTo(pf);
            break;
        }
    }

    QByteArray bytesOf(const char* name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }

    // Names beyond those arrange() made and the backups the commands keep on purpose.
    QStringList leftovers() const
    {
        QStringList names = QDir(m_dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const char* kept :
            {"p.nvx", "p.txt", "chart.png", "cards.csv", "source.txt", "p.nv2", "p.nv~", "p.nvx.bak"})
            names.removeAll(QString::fromLatin1(kept));
        return names;
    }

    QStringList args(const QStringList& pattern) const
    {
        QStringList out;
        for (QString a : pattern)
            out << a.replace(QStringLiteral("{dir}"), m_dir);
        return out;
    }

private:
    void put(const char* name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    QString m_dir;
};

class InjectedFaults : public CliTest {
protected:
    void SetUp() override
    {
        Folder f(path(QStringLiteral("card")));
        f.arrange(Start::Cards);
        const CliRun copy = runCli({QStringLiteral("copy"), f.file("p.nvx"), QStringLiteral("1")});
        ASSERT_EQ(copy.code, 0) << copy.err.toStdString();
        m_cardText = copy.out.toUtf8();
    }

    // Starts a run of `args` in which the k-th writing system call fails with `error` (k = 0:
    // none); `report` receives the number of such calls.
    std::unique_ptr<QProcess> start(
        const Writer& w, const QStringList& args, std::int64_t k, int error, const QString& report) const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(
            QStringLiteral("NUVEX_TEST_IOFAULT"), QStringLiteral("%1,%2,%3").arg(k).arg(error).arg(report));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(NUVEX_CLI), args);
        p->waitForStarted();
        if (w.pastesCard)
            p->write(m_cardText);
        p->closeWriteChannel();
        return p;
    }

    static CliRun finish(QProcess& p)
    {
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // A run without faults; the count of its writing system calls.
    std::int64_t cleanRun(const Writer& w, const Folder& f, const QStringList& pattern)
    {
        const QString report = path(QStringLiteral("calls"));
        QFile::remove(report);
        auto p = start(w, f.args(pattern), 0, ENOSPC, report);
        const CliRun r = finish(*p);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        QFile calls(report);
        return calls.open(QIODevice::ReadOnly) ? calls.readAll().trimmed().toLongLong() : -1;
    }

    QByteArray m_cardText;
};

TEST_F(InjectedFaults, EveryFailedWriteFailsTheRunAndKeepsTheFileWhole)
{
    // One folder per error: the three runs of a call go at once.
    std::vector<Folder> folders;
    for (const auto& e : Errors)
        folders.emplace_back(path(QStringLiteral("run-%1").arg(e.error)));
    const Folder& first = folders.front();

    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QList<QByteArray> whole; // the old file, the new one, and the first step's
        first.arrange(w.start);
        const QByteArray portfolio = first.bytesOf("p.nvx");
        whole << first.bytesOf(w.target);
        const std::int64_t calls = cleanRun(w, first, w.args);
        whole << first.bytesOf(w.target);
        ASSERT_NE(whole[0], whole[1]);
        ASSERT_GT(calls, 0);
        ASSERT_TRUE(first.leftovers().isEmpty()) << first.leftovers().join(QLatin1Char(' ')).toStdString();
        if (!w.firstStep.isEmpty()) {
            first.arrange(w.start);
            cleanRun(w, first, w.firstStep);
            whole << first.bytesOf(w.target);
        }

        for (std::int64_t k = 1; k <= calls; ++k) {
            std::vector<std::unique_ptr<QProcess>> runs;
            for (std::size_t i = 0; i < folders.size(); ++i) {
                folders[i].arrange(w.start);
                runs.push_back(start(w, folders[i].args(w.args), k, Errors[i].error, {}));
            }
            for (std::size_t i = 0; i < folders.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "call " << k << ", " << Errors[i].says);
                const Folder& f = folders[i];
                const CliRun r = finish(*runs[i]);
                EXPECT_EQ(r.code, 1) << r.err.toStdString();
                EXPECT_TRUE(r.err.contains(QString::fromLatin1(Errors[i].says))) << r.err.toStdString();
                EXPECT_TRUE(whole.contains(f.bytesOf(w.target))) << "neither the old nor the new file";
                if (QLatin1String(w.target) != QLatin1String("p.nvx")) {
                    EXPECT_EQ(f.bytesOf("p.nvx"), portfolio);
                }
                EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(QLatin1Char(' ')).toStdString();
            }
        }
    }
}

} // namespace
} // namespace nuvex::test
