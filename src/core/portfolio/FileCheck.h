#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace nuvex {

struct PortfolioContext;

// One thing wrong in a portfolio file.
struct CheckFinding {
    enum class Kind {
        Interrupted, // the journal of a write cut short lies beside the file
        HeaderMismatch, // the end marker and the version text name different formats
        PartialRecord, // the file ends inside a record
        LesatzNegative,
        LesatzOffBoundary,
        LesatzPastEnd,
        SegmentCutShort, // the file ends inside the last segment
        RecordsAfterEnd, // whole records after the last segment
        OrphanedContinuation, // a continuation segment with no card before it
        ChainTooLong, // a card over more than five segments
        BadLineType,
        ImpossibleDate,
        NotFinite, // a quantity or amount that is NaN or infinite
        Hole, // a used line after an unused one
        HeadValues, // cached head values that no save or conversion of the lines gives
        DuplicateCard, // a card with the same title and the same lines as an earlier one
        OlderCopy, // a card whose lines all recur in a card of the same title that has more
    };
    Kind kind;
    std::int64_t segment = 0; // record number of the segment head concerned; 0 for the file
    int line = 0; // line of the card, 1..90; 0 when the finding is not about a line
    bool repairable = false;
    QString text; // "segment 2, line 3: ..." (the segment number, record / segment size)
};

// The kind as a JSON name ("headValues", ...).
const char* findingName(CheckFinding::Kind kind);
// "3.xx" for segment size 19, "2.xx" otherwise.
QString formatName(int segmentSize);

struct CheckReport {
    QString path;
    bool portfolio = false; // record 6 or 18 begins with the end marker
    QString version;
    int segmentSize = 0;
    std::int32_t lesatz = 0; // as record 1 holds it
    std::int64_t bytes = 0;
    // Segments up to the last segment head (as a repair would set it).
    std::int64_t segments = 0;
    std::int64_t cards = 0;
    std::int64_t freeSegments = 0;
    std::int64_t continuations = 0;
    QList<CheckFinding> findings;

    bool clean() const { return portfolio && findings.isEmpty(); }
    bool anyRepairable() const;
};

// Walks every segment of the portfolio at `path` without changing anything. Uses the state's
// portfolio fields, record file and current card, which must not be in use; none is left open.
// Throws NuvexError when the file cannot be read.
CheckReport checkPortfolioFile(PortfolioContext& s, const QString& path);

struct RepairResult {
    CheckReport before; // as found under the write lock, with what each mend brought to light
    QString backupPath; // empty when nothing was written
    CheckReport after;
};

// Fixes what the file itself decides: the version text from the header's layout, cached head
// values, the last segment head, orphaned continuation segments, a partial record, records after
// the last segment (unless a card starts there) and a copy of a card that is the same byte for
// byte (the later one is deleted); a last segment cut short is completed with unused lines. Each
// mend is checked again until nothing repairable is left, so that one run does it. The file is
// first copied to a backup ("FILE.bak", or .bak1, .bak2, ... when that one holds something else),
// then replaced in one step, all under the portfolio's write lock. Throws NuvexError (a lock held
// elsewhere, a file that may not be written, a failed write); the file is then unchanged, or
// repaired when the error is a NotDurableError.
RepairResult repairPortfolioFile(PortfolioContext& s, const QString& path);

} // namespace nuvex
