#include "core/portfolio/FileOps.h"

#include "core/format/Cp1252.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/HeldCard.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/OutputTarget.h"
#include "core/portfolio/PortfolioContext.h"
#include "core/portfolio/SafeIo.h"
#include "core/portfolio/WriteLock.h"
#include "core/text/FixedWidth.h"
#include "core/text/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace nuvex {

using namespace fileformat;

namespace {
constexpr int R = RecordFile::RecordSize;

bool isFormat3Version(const QString& v)
{
    return leadingNumber(v) >= 3.0;
}

std::int32_t checkedRecord(std::int64_t v)
{
    if (v > std::numeric_limits<std::int32_t>::max())
        throw NuvexError(NuvexError::Overflow, QStringLiteral("Overflow"));
    return static_cast<std::int32_t>(v);
}

// Opens the portfolio and reads its header under a reader's lock, so that neither a change of
// another program nor one a crash left half done is seen. False (message shown, filePath empty)
// when the file is no portfolio.
bool readHeader(PortfolioContext& s)
{
    auto& p = s.portfolio;
    ReadLock lock(s, p.filePath);
    s.file.open(p.filePath);
    if (!isPortfolioFile(s.file)) {
        s.file.close();
        s.dialogs->message(
            p.filePath + QLatin1Char('\n') + tx("exists, but is no Nuvex portfolio file !"), Icon::Exclamation);
        p.filePath.clear();
        return false;
    }
    p.lesatz = readLesatz(s.file);
    p.fileVersion = parseFileVersion(s.file.read(3));
    struct stat st { };
    if (s.file.identity(st)) {
        p.device = std::uint64_t(st.st_dev);
        p.inode = std::uint64_t(st.st_ino);
    }
    return true;
}
} // namespace

QString siblingPath(const QString& path, QChar last)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p[p.size() - 1] = last;
    return p;
}

void closePortfolio(PortfolioContext& s)
{
    s.file.close();
    s.portfolio.filePath.clear();
}

namespace {
void keepOpenForReading(PortfolioContext& s)
{
    try {
        s.file.open(s.portfolio.filePath);
    } catch (const NuvexError&) {
        // Gone for reading too: the next access reports it.
    }
}
} // namespace

void reopenPortfolio(PortfolioContext& s, char mode)
{
    for (;;) {
        try {
            if (!s.file.isOpen())
                s.file.open(s.portfolio.filePath);
            if (mode == 'w') {
                s.portfolio.fileVersion = isFormat3Version(s.portfolio.fileVersion)
                    ? QString::fromLatin1(ProgramVersion)
                    : QStringLiteral("2.") + QString::fromLatin1(ProgramVersion);
                s.file.write(3, textRecord(versionText(s.portfolio.fileVersion)));
                const QString ann = s.portfolio.fileAnnotation + blanks(AnnotationLength);
                s.file.write(4, textRecord(ann.mid(0, 40)));
                s.file.write(5, textRecord(ann.mid(40, 40)));
            }
            // Inside a change its commit makes it durable: closing and reopening after every card
            // of an import would only cost system calls.
            if (s.file.inTransaction())
                return;
            s.file.close();
            s.file.open(s.portfolio.filePath);
            return;
        } catch (const NuvexError& e) {
            s.file.close();
            const QString text = s.portfolio.filePath + QLatin1Char('\n') + tx("Error") + QLatin1Char(' ')
                + QString::number(e.number()) + QStringLiteral(",  '") + e.description() + QLatin1Char('\'')
                + QLatin1Char('\n') + tx("Please check drive, file, and read/write permissions !");
            if (s.dialogs->ask(text, Buttons::RetryCancel, Icon::Critical, Answer::Retry) == Answer::Retry)
                continue;
            // Ending the program now would lose what the person typed: the operation fails instead,
            // the portfolio stays open for reading (and for a copy of it) as far as it can.
            if (s.inputAtStake > 0) {
                keepOpenForReading(s);
                throw AccessGivenUp {};
            }
            s.dialogs->message(
                tx("The access error could not be resolved. Nuvex is closing, please restart."),
                Icon::Information);
            s.dialogs->endProgram();
            throw ProgramEnd {};
        }
    }
}

void writeNewHeader(PortfolioContext& s)
{
    auto& p = s.portfolio;
    p.fileVersion = QString::fromLatin1(ProgramVersion);
    const auto header = headerRecords(SegmentSize3, 0, p.fileVersion, p.fileAnnotation);
    // The new file appears complete or not at all, and never replaces one made meanwhile.
    s.file.close();
    AtomicFile out(p.filePath);
    for (const auto& r : header)
        out.write(reinterpret_cast<const char*>(r.data()), R);
    out.commitNew();
    s.file.open(p.filePath);
    p.lesatz = 0;
}

namespace {
// Under the lock: the header's annotation records, all or nothing.
void writeAnnotationLocked(PortfolioContext& s, const QString& annotation)
{
    auto& p = s.portfolio;
    const QString before = p.fileAnnotation;
    p.fileAnnotation = annotation.leftJustified(AnnotationLength, QLatin1Char(' ')).left(AnnotationLength);
    try {
        RecordTransaction tx(s.file);
        reopenPortfolio(s, 'w');
        tx.commit();
    } catch (...) {
        p.fileAnnotation = before;
        throw;
    }
}
} // namespace

void saveAnnotation(PortfolioContext& s, const QString& annotation)
{
    WriteLock lock(s, s.portfolio.filePath);
    writeAnnotationLocked(s, annotation);
}

QString annotationProblem(const QString& text)
{
    const QString kept = withoutTrailingBlanks(text);
    if (kept.size() > AnnotationLength)
        return tx("The annotation has %1 characters; at most %2 fit.").arg(kept.size()).arg(AnnotationLength);
    for (QChar ch : kept) {
        // Control characters would break every line the annotation is shown in; characters outside
        // the code page would be stored as '?' and change the text silently.
        if (cp1252::codeOf(ch) < 0x20)
            return tx("The character '%1' cannot be stored in a portfolio file.").arg(ch);
    }
    return {};
}

namespace {
QString annotationNotSaved()
{
    return tx("The annotation was not saved; your text is still in the box.");
}

// Under the lock: the annotation as the header holds it now decides whether anything is written.
QString writeFileAnnotation(
    PortfolioContext& s, const QString& text, const std::optional<QString>& readBefore)
{
    auto& p = s.portfolio;
    WriteLock lock(s, p.filePath);
    // The header as it is now decides, not as it was when it was read.
    if (!p.isFormat3())
        return tx("Files of the older format 2.xx have no annotation; use the command upgrade first.");
    const QString kept = withoutTrailingBlanks(text);
    const QString stored = withoutTrailingBlanks(p.fileAnnotation);
    if (kept == stored)
        return {};
    if (readBefore && withoutTrailingBlanks(*readBefore) != stored) {
        const QString q = tx("Another program changed the annotation of this portfolio while you were editing it. "
                             "It is now:")
            + QLatin1Char('\n') + stored + QLatin1Char('\n') + tx("Replace it with your text?");
        if (s.dialogs->ask(q, Buttons::YesNo, Icon::Exclamation, Answer::No) != Answer::Yes)
            return annotationNotSaved();
    }
    writeAnnotationLocked(s, kept);
    return {};
}
} // namespace

QString setFileAnnotation(PortfolioContext& s, const QString& text, const std::optional<QString>& readBefore)
{
    if (const QString problem = annotationProblem(text); !problem.isEmpty())
        return problem;
    try {
        // The typed text lives only in the box until it is written.
        InputAtStake typed(s);
        return writeFileAnnotation(s, text, readBefore);
    } catch (const AccessGivenUp&) {
        return annotationNotSaved();
    }
}

void valdatei(PortfolioContext& s, OpenMode mode)
{
    auto& p = s.portfolio;
    s.file.close();
    p.fileVersion.clear();
    p.segmentSize = 0;
    p.fileAnnotation = blanks(AnnotationLength);
    p.lesatz = 0;
    p.forgetFreeSpace();
    clearCard(s.card);
    try {
        if (QFileInfo::exists(p.filePath)) {
            if (mode == OpenMode::Create) {
                s.dialogs->message(
                    p.filePath + QLatin1Char('\n') + tx("already exists !"), Icon::Exclamation);
                p.filePath.clear();
                return;
            }
            if (!readHeader(s))
                return;
            if (isFormat3Version(p.fileVersion)) {
                p.segmentSize = SegmentSize3;
            } else {
                p.segmentSize = SegmentSize2;
                const QString q = tx("This portfolio file has an older Nuvex file format (") + p.fileVersion
                    + QStringLiteral("). ")
                    + tx("The new format supports a file annotation and a comment column on cards, but "
                         "cannot be "
                         "read anymore by Nuvex versions smaller than 3.00. Do you want to upgrade this file "
                         "to "
                         "the new format?");
                if (s.dialogs->ask(q, Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes) {
                    convf2f3(s);
                    if (p.filePath.isEmpty())
                        return;
                }
            }
            if (!s.file.isOpen())
                s.file.open(p.filePath);
            if (isFormat3Version(p.fileVersion)) {
                p.fileAnnotation = getText(s.file.read(4).data(), R) + getText(s.file.read(5).data(), R);
            }
            reopenPortfolio(s, 'r');
        } else if (mode == OpenMode::Create) {
            if (QFileInfo::exists(RecordFile::journalPath(p.filePath))) {
                // The journal belongs to a portfolio that had this name: a new file must not take it.
                s.dialogs->message(p.filePath + QLatin1Char('\n')
                        + tx("A journal of an interrupted change of a portfolio of this name lies beside it:")
                        + QLatin1Char('\n') + RecordFile::journalPath(p.filePath) + QLatin1Char('\n')
                        + tx("Put the portfolio back (or remove the journal) before a new one is created here."),
                    Icon::Exclamation);
                p.filePath.clear();
                return;
            }
            p.segmentSize = SegmentSize3;
            writeNewHeader(s);
        } else {
            s.dialogs->message(p.filePath + QLatin1Char('\n') + tx("not found !"), Icon::Exclamation);
            p.filePath.clear();
        }
    } catch (const NuvexError& e) {
        s.dialogs->message(errorMessage(tx("Sub_valdatei:  Error"), e), Icon::Exclamation);
        p.filePath.clear();
        s.file.close();
    }
}

void allocateSegments(PortfolioContext& s)
{
    auto& p = s.portfolio;
    const std::int32_t S = p.segmentSize;
    const int n = s.card.contSegments + 1;
    const std::int32_t lesatz = readLesatz(s.file);
    if (lesatz < 0)
        throw NuvexError(NuvexError::BadRecordNumber, QStringLiteral("Bad record number"));
    p.lesatz = lesatz;
    // Heads below the cached mark are known to be in use: a run of free ones cannot start there.
    std::int64_t h = S;
    if (p.cacheLesatz == lesatz && p.firstMaybeFree > S && p.firstMaybeFree % S == 0)
        h = p.firstMaybeFree;
    std::int64_t firstFree = 0;
    if (lesatz > 0) {
        // First fit: the first run of n free segments. Heads past the end of the file (left by
        // a save that failed half-way) hold nothing and count as free.
        const std::int64_t fileRecords = s.file.sizeBytes() / R;
        const std::int64_t lastHead = (std::int64_t(lesatz) + S - 1) / S * S;
        // The heads are read a batch of segments at a time; only their first bytes count.
        constexpr std::int64_t Batch = 64;
        std::vector<std::uint8_t> buf;
        int run = 0;
        while (h <= lastHead) {
            const std::int64_t k = std::min<std::int64_t>(Batch, (lastHead - h) / S + 1);
            buf.resize(std::size_t((k - 1) * S + 1) * R);
            s.file.readRecords(h, int((k - 1) * S + 1), buf.data());
            for (std::int64_t i = 0; i < k; ++i, h += S) {
                const bool free = h > fileRecords || buf[std::size_t(i * S) * R] == FreeMark;
                run = free ? run + 1 : 0;
                if (free && firstFree == 0)
                    firstFree = h;
                if (run == n) {
                    s.card.cardStart = checkedRecord(h - std::int64_t(n - 1) * S);
                    p.firstMaybeFree = firstFree;
                    p.cacheLesatz = lesatz;
                    return;
                }
            }
        }
    }
    s.card.cardStart = checkedRecord(std::int64_t(lesatz) + S);
    p.lesatz = checkedRecord(std::int64_t(lesatz) + std::int64_t(n) * S);
    writeLesatz(s.file, p.lesatz);
    p.firstMaybeFree = firstFree != 0 ? firstFree : std::int64_t(p.lesatz) + S;
    p.cacheLesatz = p.lesatz;
}

bool markFree(PortfolioContext& s, std::int32_t start, int count)
{
    reopenPortfolio(s, 'w');
    BusyPointer busy(*s.dialogs);
    const std::int64_t last = std::int64_t(start) + std::int64_t(count) * s.portfolio.segmentSize;
    for (std::int64_t satz = start; satz <= last; ++satz) {
        if (satz == 0)
            continue;
        s.portfolio.lesatz = readLesatz(s.file);
        if (satz > s.portfolio.lesatz) {
            s.dialogs->beep();
            s.dialogs->message(tx("File-Error:  satz& > lesatz&"), Icon::Exclamation);
            return false;
        }
        s.file.writeFirstByte(satz, FreeMark);
        const std::int64_t head = satz / s.portfolio.segmentSize * s.portfolio.segmentSize;
        if (head < s.portfolio.firstMaybeFree)
            s.portfolio.firstMaybeFree = head;
        reopenPortfolio(s, 'w');
    }
    return true;
}

bool offerShorten(PortfolioContext& s)
{
    const QString q
        = tx("The portfolio file contains unused segments at the moment. You may shorten the file or "
             "keep it unchanged. The functionality is not affected in either case.")
        + QLatin1Char('\n') + tx("Shorten portfolio file now ?");
    if (s.dialogs->ask(q, Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes)
        return packfile(s);
    return true;
}

namespace {
// markFree as one change under the lock (held by the caller).
bool freeLocked(PortfolioContext& s, std::int32_t start, int count)
{
    RecordTransaction tx(s.file);
    if (!markFree(s, start, count)) {
        s.portfolio.forgetFreeSpace();
        return false;
    }
    tx.commit();
    return true;
}
} // namespace

FreeOutcome freeSegments(PortfolioContext& s, std::int32_t start, int count)
{
    {
        WriteLock lock(s, s.portfolio.filePath);
        if (!freeLocked(s, start, count))
            return FreeOutcome::Unchanged;
    }
    return offerShorten(s) ? FreeOutcome::Freed : FreeOutcome::FreedNotShortened;
}

bool speichern(PortfolioContext& s)
{
    auto& c = s.card;
    // A save that fails leaves the file as it was, so the card must keep its old place too.
    const std::int32_t keptStart = c.cardStart;
    const int keptCont = c.contSegments;
    const std::int32_t keptLesatz = s.portfolio.lesatz;
    const auto keptAsRead = c.asRead;
    auto failed = [&] {
        c.cardStart = keptStart;
        c.contSegments = keptCont;
        c.asRead = keptAsRead;
        s.portfolio.lesatz = keptLesatz;
        s.portfolio.forgetFreeSpace();
        s.dialogResult = QStringLiteral(" 2");
        return false;
    };
    const auto notWritten = [&] {
        s.saveFailed = true;
        return failed();
    };
    s.saveFailed = false;
    s.reloadCardAsked = false;
    std::optional<std::pair<std::int32_t, int>> toFree;
    try {
        // The card's edits live only in memory until this save is done.
        InputAtStake typed(s);
        BusyPointer busy(*s.dialogs);
        WriteLock lock(s, s.portfolio.filePath);
        if (!cardIsAsRead(s)) {
            switch (askAboutChangedCard(s)) {
            case Answer::Yes:
                // A card of its own: the other program's version stays where it is.
                c.cardStart = 0;
                c.contSegments = 0;
                break;
            case Answer::No: s.reloadCardAsked = true; return failed();
            default: return failed();
            }
        }
        RecordTransaction tx(s.file);
        reopenPortfolio(s, 'w');
        const int S = s.portfolio.segmentSize;
        const int k = std::abs(c.zend - 1) / LinesPerSegment;
        // More than 90 lines do not fit into five segments.
        if (k >= MaxSegments)
            throw NuvexError(NuvexError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        if (c.cardStart == 0) {
            c.contSegments = k;
            allocateSegments(s);
        } else if (c.contSegments < k) {
            toFree = std::pair {c.cardStart, c.contSegments};
            c.contSegments = k;
            allocateSegments(s);
        } else if (c.contSegments > k) {
            toFree = std::pair {
                checkedRecord(std::int64_t(c.cardStart) + std::int64_t(k + 1) * S), c.contSegments - k - 1};
            c.contSegments = k;
        }
        // A 2.xx card keeps fractional or large quantities only in the wide layout.
        checkQtyLayout(s);
        if (c.sharesTotal != 0)
            c.yieldPa = 0;
        writeCard(s);
        reopenPortfolio(s, 'w');
        // The card's new place and the freeing of its old one are one change: a crash between
        // them must not leave the card twice.
        if (toFree && !markFree(s, toFree->first, toFree->second))
            return notWritten();
        tx.commit();
        rememberCardAsRead(s);
    } catch (const NuvexError& e) {
        notWritten();
        s.dialogs->message(errorMessage(tx("Sub_speichern:  Error"), e), Icon::Exclamation);
        return false;
    } catch (const AccessGivenUp&) {
        // The person saw the error and chose Cancel: nothing more to say here.
        return notWritten();
    } catch (const ProgramEnd&) {
        failed();
        throw;
    }
    if (toFree)
        offerShorten(s);
    return true;
}

namespace {
// The open portfolio as it is, under a reader's lock, into a new file at copyPath with the rights a
// new file gets (a copy of a read-only file must take the card).
void copyOpenPortfolio(PortfolioContext& s, const QString& copyPath)
{
    ReadLock lock(s, s.portfolio.filePath);
    QFile in(s.portfolio.filePath);
    if (!in.open(QIODevice::ReadOnly))
        throw NuvexError(NuvexError::PathFileAccessError, in.errorString());
    AtomicFile out(copyPath);
    constexpr qint64 Chunk = qint64(1) << 20;
    while (!in.atEnd()) {
        const QByteArray part = in.read(Chunk);
        if (part.isEmpty() && in.error() != QFileDevice::NoError)
            throw NuvexError(NuvexError::DeviceIoError, in.errorString());
        out.write(part);
    }
    out.commitNew();
}
} // namespace

QString readOnlyMark(const PortfolioContext& s)
{
    return s.portfolio.isOpen() && s.file.isReadOnly() ? tx(" (read-only)") : QString();
}

bool saveCardInCopy(PortfolioContext& s, const QString& copyPath)
{
    auto& p = s.portfolio;
    if (const QString refused = outputRefusal(copyPath, p.filePath); !refused.isEmpty()) {
        s.dialogs->message(refused, Icon::Exclamation);
        return false;
    }
    if (QFileInfo::exists(copyPath)) {
        s.dialogs->message(copyPath + QLatin1Char('\n') + tx("already exists !"), Icon::Exclamation);
        return false;
    }
    try {
        copyOpenPortfolio(s, copyPath);
        // The copy holds the card where the original does: the save finds it as it was read.
        s.file.open(copyPath);
        p.filePath = copyPath;
        p.forgetFreeSpace();
    } catch (const NuvexError& e) {
        s.dialogs->message(errorMessage(tx("Sub_speichern:  Error"), e), Icon::Exclamation);
        return false;
    }
    return speichern(s);
}

FreeOutcome karloe(PortfolioContext& s)
{
    try {
        {
            WriteLock lock(s, s.portfolio.filePath);
            if (!cardIsAsRead(s)) {
                s.dialogs->message(changedCardText(s) + QLatin1Char('\n') + tx("The card was not deleted."),
                    Icon::Exclamation);
                return FreeOutcome::Unchanged;
            }
            if (!freeLocked(s, s.card.cardStart, s.card.contSegments))
                return FreeOutcome::Unchanged;
            s.card.asRead.reset();
        }
        return offerShorten(s) ? FreeOutcome::Freed : FreeOutcome::FreedNotShortened;
    } catch (const NuvexError& e) {
        s.dialogs->message(errorMessage(tx("Sub_karloe:  Error"), e), Icon::Exclamation);
        return FreeOutcome::Unchanged;
    }
}

namespace {
// A work copy of the portfolio, written record by record and put in its place in one step.
class WorkCopy {
public:
    explicit WorkCopy(const QString& target)
        : m_file(target)
    {
    }
    void append(const std::uint8_t* data, std::int64_t records)
    {
        m_file.write(reinterpret_cast<const char*>(data), std::size_t(records) * R);
        m_records += records;
    }
    // Record 1 holds the last segment head, known only at the end.
    void setLesatz(std::int32_t lesatz, const RecordFile::Record& firstRecord)
    {
        RecordFile::Record r = firstRecord;
        putInt32(r.data(), lesatz);
        m_file.writeAt(0, r.data(), R);
    }
    std::int64_t records() const { return m_records; }
    // Puts the copy in the place of the portfolio, whose lock the caller holds, and then runs
    // `adopt`, also when only making that durable failed (the error is thrown after it): the program
    // must follow the file it now has.
    template <class Adopt> void replace(PortfolioContext& s, Adopt adopt)
    {
        try {
            replaceLockedPortfolio(s, m_file);
        } catch (const NotDurableError&) {
            adopt();
            throw;
        }
        adopt();
    }

private:
    AtomicFile m_file;
    std::int64_t m_records = 0;
};

// A file the user may not write is never replaced, even though its folder would allow it.
void checkWritable(const QString& path)
{
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        throw NuvexError::fromErrno(errno);
}
} // namespace

bool packfile(PortfolioContext& s)
{
    auto& p = s.portfolio;
    try {
        WriteLock lock(s, p.filePath);
        checkWritable(p.filePath);
        BusyPointer busy(*s.dialogs);
        reopenPortfolio(s, 'r');
        const int S = p.segmentSize;
        WorkCopy work(p.filePath);
        std::vector<std::uint8_t> buf(std::size_t(S) * R);
        s.file.readRecords(1, S - 1, buf.data());
        RecordFile::Record first;
        std::copy_n(buf.begin(), R, first.begin());
        work.append(buf.data(), S - 1);

        const std::int64_t fileRecords = s.file.sizeBytes() / R;
        std::int64_t count = 0;
        std::int64_t newCardStart = 0;
        for (std::int64_t h = S; h <= p.lesatz; h += S) {
            if (h > fileRecords)
                break;
            if (s.file.readFirstByte(h) == FreeMark)
                continue;
            if (h == s.card.cardStart)
                newCardStart = S + count;
            s.file.readRecords(h, S, buf.data());
            work.append(buf.data(), S);
            count += S;
        }
        const std::int32_t newLesatz = checkedRecord(count);
        work.setLesatz(newLesatz, first);
        // The shortened copy is complete and on disk: it replaces the portfolio in one step.
        s.file.close();
        work.replace(s, [&] {
            p.forgetFreeSpace();
            p.lesatz = newLesatz;
            // The card in memory moved with its segments.
            if (s.card.cardStart > 0)
                s.card.cardStart = checkedRecord(newCardStart);
            s.file.open(p.filePath);
        });
    } catch (const NuvexError& e) {
        if (!s.file.isOpen()) {
            try {
                s.file.open(p.filePath);
            } catch (const NuvexError&) {
            }
        }
        s.dialogs->message(errorMessage(tx("Sub_packfile:  Error"), e), Icon::Exclamation);
        return false;
    }
    return true;
}

namespace {
// The backup of the old format must never be lost: an existing one that differs from the file
// is replaced only on an explicit OK.
bool backupMayBeWritten(PortfolioContext& s, const QString& backup, const QString& path)
{
    if (!QFileInfo::exists(backup) || sameFileContent(backup, path))
        return true;
    const QString q = tx("Sub_convf2f3:  Is it ok to overwrite this existing file:") + QLatin1Char('\n') + backup
        + QStringLiteral("  ?");
    return s.dialogs->ask(q, Buttons::OkCancel, Icon::Exclamation, Answer::Cancel) == Answer::Ok;
}

// Every card of the open 2.xx file in the 3.xx layout, after a new header; returns the new count.
std::int64_t writeUpgraded(PortfolioContext& s, WorkCopy& out, std::int32_t oldLesatz)
{
    auto& c = s.card;
    // The version is in place before the new file is: one without it would read as format 2.xx.
    // Record 2 keeps what the old file had there.
    auto header = headerRecords(SegmentSize3, 0, QString::fromLatin1(ProgramVersion));
    header[1] = s.file.read(2);
    for (const auto& r : header)
        out.append(r.data(), 1);

    // Heads past the end of the file hold nothing: a record 1 pointing far beyond it must not
    // turn into cards.
    const std::int64_t fileRecords = s.file.sizeBytes() / R;
    std::vector<std::uint8_t> buf(std::size_t(SegmentSize3) * R);
    std::int64_t newCount = 0;
    c.cardStart = SegmentSize2;
    while (c.cardStart <= oldLesatz && c.cardStart <= fileRecords) {
        readCard(s);
        for (int i = 1; i <= LineSlots; ++i)
            c.line[i].comment.clear();
        computeTotals(s);
        for (int j = 0; j <= c.contSegments; ++j) {
            encodeSegment3(c, j, buf.data());
            out.append(buf.data(), SegmentSize3);
        }
        newCount += std::int64_t(SegmentSize3) * (c.contSegments + 1);
        c.cardStart
            = checkedRecord(std::int64_t(c.cardStart) + std::int64_t(SegmentSize2) * (c.contSegments + 1));
    }
    out.setLesatz(checkedRecord(newCount), header[0]);
    return newCount;
}
} // namespace

void convf2f3(PortfolioContext& s)
{
    auto& p = s.portfolio;
    auto& c = s.card;
    s.file.close();
    c.cardStart = 0;
    const QString backup = siblingPath(p.filePath, QLatin1Char('2'));
    if (backup == p.filePath) {
        s.dialogs->message(p.filePath + QLatin1Char('\n')
                + tx("The file name ends in '2', the backup copy of the old format would replace the file "
                     "itself. Please rename the file, then upgrade it."),
            Icon::Exclamation);
        return;
    }
    bool upgraded = false;
    try {
        WriteLock lock(s, p.filePath);
        checkWritable(p.filePath);
        // What is converted is decided on the file as it is under the lock: another program may have
        // added cards, or upgraded it already.
        s.file.open(p.filePath, RecordFile::Mode::ReadOnly);
        const std::int32_t oldLesatz = readLesatz(s.file);
        p.fileVersion = parseFileVersion(s.file.read(3));
        s.file.close();
        if (isFormat3Version(p.fileVersion)) {
            p.segmentSize = SegmentSize3;
            s.file.open(p.filePath);
            p.lesatz = readLesatz(s.file);
            reopenPortfolio(s, 'r');
            return;
        }
        if (!backupMayBeWritten(s, backup, p.filePath)) {
            s.dialogs->message(tx("The file was not upgraded; the existing backup copy was kept:")
                    + QLatin1Char('\n') + backup,
                Icon::Information);
            return;
        }
        if (!QFileInfo::exists(backup) || !sameFileContent(backup, p.filePath))
            copyFileAtomically(p.filePath, backup);
        s.dialogs->message(
            tx("Old portfolio file has been backed up to:") + QLatin1Char('\n') + backup, Icon::Information);
        BusyPointer busy(*s.dialogs);

        // The upgraded file is built beside the old one, which stays as it is until the new one
        // replaces it whole.
        s.file.open(p.filePath, RecordFile::Mode::ReadOnly);
        p.segmentSize = SegmentSize2;
        WorkCopy out(p.filePath);
        const std::int64_t newCount = writeUpgraded(s, out, oldLesatz);
        s.file.close();
        out.replace(s, [&] { upgraded = true; });
        s.file.open(p.filePath);
        p.fileVersion = QString::fromLatin1(ProgramVersion);
        p.segmentSize = SegmentSize3;
        p.lesatz = static_cast<std::int32_t>(newCount);
        p.forgetFreeSpace();
        c.cardStart = 0;
        clearCard(c);
        // The new header is complete already: nothing may be written after the swap.
        reopenPortfolio(s, 'r');
    } catch (const NuvexError& e) {
        if (upgraded) {
            // The file is in the new format already, but may not stay so after a crash: it is
            // closed rather than worked on as either format.
            s.dialogs->message(errorMessage(tx("Sub_convf2f3:  Error"), e), Icon::Exclamation);
            closePortfolio(s);
            clearCard(c);
            return;
        }
        // The old file is untouched: it stays open in its old format.
        s.file.close();
        p.segmentSize = SegmentSize2;
        c.cardStart = 0;
        clearCard(c);
        try {
            s.file.open(p.filePath);
        } catch (const NuvexError&) {
        }
        s.dialogs->message(errorMessage(tx("Sub_convf2f3:  Error"), e), Icon::Exclamation);
    }
}

} // namespace nuvex
