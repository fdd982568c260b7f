// A power cut while a change is written: every state the disk can be left in, opened by the next
// program, must read as exactly the old or exactly the new file.
//
// The changes of one run of an operation are recorded as they reach the file system. Between two
// syncs of a file, each of its pages may or may not have reached the disk (each independently, and
// as any of the contents it had meanwhile), and its size may be any it had; names created, renamed
// or removed since the folder's last sync may have reached the disk in their order, up to any point.
#include "core/portfolio/Journal.h"
#include "core/portfolio/WritingOperations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>

namespace nuvex::test {
namespace {

constexpr qsizetype Page = 4096;
// States tried at one point of a run beyond every single-page one; the whole product where smaller.
constexpr std::size_t RandomStates = 96;

// A file as the disk holds it: its content, and which file it is (its inode in the recorded run).
struct File {
    QByteArray content;
    std::pair<dev_t, ino_t> id;
    bool operator<(const File& o) const { return std::tie(content, id) < std::tie(o.content, o.id); }
};
using Folder = std::map<QString, File>; // file name -> file

class Disk {
public:
    explicit Disk(const QString& folder)
        : m_folder(folder)
    {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(QDir(folder).filePath(name));
            f.open(QIODevice::ReadOnly);
            const int id = newInode(f.readAll());
            m_names[name] = id;
            bind(QDir(folder).filePath(name), id);
        }
        m_durableNames = m_names;
    }

    void apply(const iofault::Event& e)
    {
        using iofault::Op;
        switch (e.op) {
        case Op::Create: {
            const int id = newInode({});
            bindFd(e.fd, id);
            rename({}, nameOf(e.path), id);
            break;
        }
        case Op::Write: {
            Inode& f = inodeOfFd(e.fd);
            if (f.now.size() < e.offset + e.data.size())
                f.now.resize(qsizetype(e.offset) + e.data.size(), '\0');
            std::copy(e.data.begin(), e.data.end(), f.now.begin() + qsizetype(e.offset));
            f.versions.push_back(f.now);
            break;
        }
        case Op::Truncate: {
            Inode& f = inodeOfFd(e.fd);
            f.now.resize(qsizetype(e.offset), '\0');
            f.versions.push_back(f.now);
            break;
        }
        case Op::Sync: {
            Inode& f = inodeOfFd(e.fd);
            f.durable = f.now;
            f.versions.clear();
            break;
        }
        case Op::Rename: rename(nameOf(e.path), nameOf(e.to), m_names.at(nameOf(e.path))); break;
        case Op::Link: rename({}, nameOf(e.to), m_names.at(nameOf(e.path))); break;
        case Op::Remove: rename(nameOf(e.path), {}, -1); break;
        case Op::SyncFolder:
            m_durableNames = m_names;
            m_pendingNames.clear();
            break;
        default: break;
        }
    }

    // Distinct states a power cut at this moment can leave.
    std::vector<Folder> crashStates(std::mt19937& rng) const
    {
        std::vector<Folder> out;
        for (std::size_t n = 0; n <= m_pendingNames.size(); ++n) {
            std::map<QString, int> names = m_durableNames;
            for (std::size_t k = 0; k < n; ++k)
                m_pendingNames[k].applyTo(names);
            statesOf(names, rng, out);
        }
        return out;
    }

    Folder now() const
    {
        Folder f;
        for (const auto& [name, id] : m_names)
            f[name] = {m_inodes[std::size_t(id)].now, m_inodes[std::size_t(id)].id};
        return f;
    }

private:
    struct Inode {
        std::pair<dev_t, ino_t> id;
        QByteArray durable; // as of its last sync
        QByteArray now;
        std::vector<QByteArray> versions; // the contents since its last sync, in order
    };
    struct NameChange {
        QString from, to; // empty: none
        int id = -1;
        void applyTo(std::map<QString, int>& names) const
        {
            if (!from.isEmpty())
                names.erase(from);
            if (!to.isEmpty())
                names[to] = id;
        }
    };
    // One choice for each thing a power cut leaves open: a file's size, one of its pages.
    struct Choice {
        int inode;
        qsizetype page; // -1: the size
        int options;
    };

    int newInode(const QByteArray& content)
    {
        m_inodes.push_back({{}, content, content, {}});
        return int(m_inodes.size()) - 1;
    }
    void bind(const QString& path, int id)
    {
        struct stat st { };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        m_byId[{st.st_dev, st.st_ino}] = id;
        m_inodes[std::size_t(id)].id = {st.st_dev, st.st_ino};
    }
    void bindFd(int fd, int id)
    {
        struct stat st { };
        ASSERT_EQ(::fstat(fd, &st), 0);
        m_byId[{st.st_dev, st.st_ino}] = id;
        m_inodes[std::size_t(id)].id = {st.st_dev, st.st_ino};
    }
    Inode& inodeOfFd(int fd)
    {
        struct stat st { };
        EXPECT_EQ(::fstat(fd, &st), 0);
        return m_inodes.at(std::size_t(m_byId.at({st.st_dev, st.st_ino})));
    }
    QString nameOf(const QString& path) const
    {
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(m_folder + QStringLiteral("/x")).absolutePath());
        return QFileInfo(path).fileName();
    }
    void rename(const QString& from, const QString& to, int id)
    {
        const NameChange c {from, to, id};
        c.applyTo(m_names);
        m_pendingNames.push_back(c);
    }

    // A file's possible contents: its durable bytes, then each version written since.
    std::vector<QByteArray> candidates(const Inode& f) const
    {
        std::vector<QByteArray> all {f.durable};
        all.insert(all.end(), f.versions.begin(), f.versions.end());
        return all;
    }
    std::vector<qsizetype> sizes(const Inode& f) const
    {
        std::set<qsizetype> s;
        for (const QByteArray& v : candidates(f))
            s.insert(v.size());
        return {s.begin(), s.end()};
    }
    // The distinct contents page p had: 0 is the durable one.
    std::vector<QByteArray> pageVersions(const Inode& f, qsizetype p) const
    {
        std::vector<QByteArray> out;
        for (const QByteArray& v : candidates(f)) {
            QByteArray page = v.mid(p * Page, Page);
            page.resize(std::min(Page, std::max<qsizetype>(0, v.size() - p * Page)));
            if (std::find(out.begin(), out.end(), page) == out.end())
                out.push_back(page);
        }
        return out;
    }

    QByteArray compose(const Inode& f, const std::map<std::pair<int, qsizetype>, int>& pick, int id) const
    {
        const std::vector<qsizetype> sz = sizes(f);
        const auto s = pick.find({id, -1});
        const qsizetype size = s == pick.end() ? f.durable.size() : sz[std::size_t(s->second)];
        QByteArray out(size, '\0');
        for (qsizetype p = 0; p * Page < size; ++p) {
            const auto c = pick.find({id, p});
            const std::vector<QByteArray> versions = pageVersions(f, p);
            const QByteArray& page = versions[c == pick.end() ? 0 : std::size_t(c->second)];
            std::copy_n(page.begin(), std::min(page.size(), size - p * Page), out.begin() + p * Page);
        }
        return out;
    }

    void statesOf(const std::map<QString, int>& names, std::mt19937& rng, std::vector<Folder>& out) const
    {
        std::vector<Choice> choices;
        std::set<int> seen;
        for (const auto& [name, id] : names) {
            if (!seen.insert(id).second)
                continue;
            const Inode& f = m_inodes[std::size_t(id)];
            if (f.versions.empty())
                continue;
            if (const int n = int(sizes(f).size()); n > 1)
                choices.push_back({id, -1, n});
            qsizetype largest = 0;
            for (const QByteArray& v : candidates(f))
                largest = std::max(largest, v.size());
            for (qsizetype p = 0; p * Page < largest; ++p)
                if (const int n = int(pageVersions(f, p).size()); n > 1)
                    choices.push_back({id, p, n});
        }
        const auto folderOf = [&](const std::map<std::pair<int, qsizetype>, int>& pick) {
            Folder folder;
            for (const auto& [name, id] : names)
                folder[name] = {compose(m_inodes[std::size_t(id)], pick, id), m_inodes[std::size_t(id)].id};
            return folder;
        };
        double product = 1;
        for (const Choice& c : choices)
            product *= c.options;
        std::vector<std::map<std::pair<int, qsizetype>, int>> picks;
        if (product <= double(RandomStates)) {
            std::vector<int> at(choices.size(), 0);
            for (;;) {
                std::map<std::pair<int, qsizetype>, int> pick;
                for (std::size_t i = 0; i < choices.size(); ++i)
                    pick[{choices[i].inode, choices[i].page}] = at[i];
                picks.push_back(pick);
                std::size_t i = 0;
                while (i < choices.size() && ++at[i] == choices[i].options)
                    at[i++] = 0;
                if (i == choices.size())
                    break;
            }
        } else {
            // Nothing and everything since the syncs, each single change alone and each alone
            // missing, and a sample of the rest.
            std::map<std::pair<int, qsizetype>, int> none, all;
            for (const Choice& c : choices)
                all[{c.inode, c.page}] = c.options - 1;
            picks.push_back(none);
            picks.push_back(all);
            for (const Choice& c : choices) {
                for (int o = 1; o < c.options; ++o) {
                    auto one = none;
                    one[{c.inode, c.page}] = o;
                    picks.push_back(one);
                    auto allBut = all;
                    allBut[{c.inode, c.page}] = o - 1;
                    picks.push_back(allBut);
                }
            }
            for (std::size_t k = 0; k < RandomStates; ++k) {
                std::map<std::pair<int, qsizetype>, int> pick;
                for (const Choice& c : choices)
                    pick[{c.inode, c.page}] = int(rng() % std::uint32_t(c.options));
                picks.push_back(pick);
            }
        }
        for (const auto& pick : picks)
            out.push_back(folderOf(pick));
    }

    QString m_folder;
    std::vector<Inode> m_inodes;
    std::map<std::pair<dev_t, ino_t>, int> m_byId;
    std::map<QString, int> m_names;
    std::map<QString, int> m_durableNames;
    std::vector<NameChange> m_pendingNames;
};

class CrashState : public WritingOperationTest {
protected:
    // The file an operation changes, after the next program opened the folder.
    QByteArray afterOpening(const Folder& state, const Operation& op, QStringList& rest)
    {
        QTemporaryDir where;
        std::map<std::pair<dev_t, ino_t>, std::pair<dev_t, ino_t>> renumbered;
        for (const auto& [name, file] : state) {
            QFile f(where.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(file.content);
            struct stat st { };
            ::fstat(f.handle(), &st);
            renumbered[file.id] = {st.st_dev, st.st_ino};
        }
        for (const auto& [name, file] : state)
            if (name.endsWith(QStringLiteral("-journal")))
                renumberJournal(where.filePath(name), renumbered);
        const QString file = where.filePath(QStringLiteral("p.nvx"));
        if (QFileInfo::exists(file)) {
            ScriptedDialogs d;
            AppState s(d, usLocale());
            s.portfolio.filePath = file;
            s.lockWaitMs = 0;
            valdatei(s, OpenMode::Open);
            closePortfolio(s);
        }
        rest = QDir(where.path()).entryList(QDir::Files | QDir::Hidden);
        const QString target = where.filePath(op.onQuotesFile ? QStringLiteral("p.txt") : QStringLiteral("p.nvx"));
        return QFileInfo::exists(target) ? bytesOf(target) : QByteArray("(no file)");
    }

    static QByteArray digest(const Folder& f)
    {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const auto& [name, file] : f) {
            h.addData(name.toUtf8());
            h.addData(QByteArray::number(quint64(file.id.second)));
            h.addData(QByteArray::number(file.content.size()));
            h.addData(file.content);
        }
        return h.result();
    }

    // The copies of the files are new files: a journal that named a file of the run names its copy.
    // (Device and inode are the header's second and third fields; its own hash follows them.)
    static void renumberJournal(
        const QString& path, const std::map<std::pair<dev_t, ino_t>, std::pair<dev_t, ino_t>>& renumbered)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray header = f.read(64);
        if (header.size() < 56)
            return;
        std::uint64_t dev = 0, ino = 0;
        std::memcpy(&dev, header.constData() + 8, 8);
        std::memcpy(&ino, header.constData() + 16, 8);
        const auto it = renumbered.find({dev_t(dev), ino_t(ino)});
        const std::uint64_t ownHash = journal::hashOf(header.constData(), 48);
        std::uint64_t stored = 0;
        std::memcpy(&stored, header.constData() + 48, 8);
        if (it == renumbered.end() || stored != ownHash)
            return;
        dev = std::uint64_t(it->second.first);
        ino = std::uint64_t(it->second.second);
        std::memcpy(header.data() + 8, &dev, 8);
        std::memcpy(header.data() + 16, &ino, 8);
        const std::uint64_t hash = journal::hashOf(header.constData(), 48);
        std::memcpy(header.data() + 48, &hash, 8);
        f.seek(0);
        f.write(header.left(56));
    }
};

TEST_F(CrashState, EveryStateAPowerCutLeavesOpensAsTheOldOrTheNewFile)
{
    std::mt19937 rng(20261214);
    std::size_t tried = 0, bad = 0;
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        arrange(op);
        const QByteArray before = target(op);
        Disk disk(dir.path());
        ScriptedDialogs d;
        bool done = false;
        {
            // Every state between two recorded changes.
            std::set<QByteArray> seen;
            std::vector<Folder> states;
            const auto collect = [&] {
                for (Folder& f : disk.crashStates(rng))
                    if (seen.insert(digest(f)).second)
                        states.push_back(std::move(f));
            };
            collect();
            iofault::record([&](const iofault::Event& e) {
                disk.apply(e);
                collect();
            });
            done = runOnce(op, d);
            iofault::record({});
            ASSERT_TRUE(done) << d.texts().join(QLatin1Char('|')).toStdString();
            const QByteArray after = target(op);
            ASSERT_NE(before, after);

            std::size_t badHere = 0;
            for (const Folder& state : states) {
                QStringList rest;
                const QByteArray now = afterOpening(state, op, rest);
                const bool journalLeft = !rest.filter(QStringLiteral("-journal")).isEmpty();
                if ((now != before && now != after) || journalLeft) {
                    ++badHere;
                    ADD_FAILURE() << "a state opens as neither the old nor the new file"
                                  << (journalLeft ? " (a journal was left or set aside)" : "") << ": "
                                  << rest.join(QLatin1Char(' ')).toStdString();
                }
            }
            tried += states.size();
            bad += badHere;
            std::printf("  %-34s %5zu states, %zu bad\n", op.name, states.size(), badHere);
        }
    }
    std::printf("  all operations: %zu states, %zu bad\n", tried, bad);
    EXPECT_EQ(bad, 0u);
}

// An import is one change however many cards it holds: the syncs it waits for do not grow with it.
TEST_F(CrashState, AnImportSyncsAsOftenForFortyCardsAsForTwo)
{
    const auto syncsToImport = [&](int cards) {
        FileBuilder::format3().card({"A"}, purchases(2)).freeSegment().writeTo(pf);
        ScriptedDialogs d;
        AppState s(d, usLocale());
        s.portfolio.filePath = pf;
        valdatei(s, OpenMode::Open);
        int syncs = 0;
        iofault::record([&](const iofault::Event& e) {
            syncs += e.op == iofault::Op::Sync || e.op == iofault::Op::SyncFolder;
        });
        {
            WriteLock lock(s, pf);
            RecordTransaction all(s.file);
            for (int k = 0; k < cards; ++k) {
                s.card = CurrentCard {};
                fillCard(s, QStringLiteral("Imported %1").arg(k), purchases(1 + k % 20));
                EXPECT_TRUE(speichern(s));
            }
            all.commit();
        }
        iofault::record({});
        return syncs;
    };
    const int two = syncsToImport(2);
    EXPECT_EQ(syncsToImport(40), two);
    EXPECT_LE(two, 5);
}

} // namespace
} // namespace nuvex::test
