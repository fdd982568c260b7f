#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace nuvex {

struct PortfolioContext;

enum class OpenMode { Open = 0, Create = 1 };

// Opens (or creates) the portfolio at filePath; empties filePath when that fails. Messages and
// the upgrade question go through Dialogs.
void valdatei(PortfolioContext& s, OpenMode mode);
// Closes the portfolio: filePath empty, file closed.
void closePortfolio(PortfolioContext& s);
// Makes sure the file is open; 'w' rewrites header records 3-5 first; then closes and reopens it,
// except inside a transaction, whose commit makes the change durable.
// An access error asks Retry/Cancel; Cancel ends the program (Dialogs::endProgram, ProgramEnd),
// or, while typed input is at stake (InputAtStake), fails the operation (AccessGivenUp).
void reopenPortfolio(PortfolioContext& s, char mode);
// Creates filePath as an empty 3.xx file (its header, the annotation in memory) and opens it.
void writeNewHeader(PortfolioContext& s);
// Saves the current card. false after an error (dialogResult " 2", saveFailed, the message shown);
// an access error the person gives up on fails the save the same way instead of ending the program,
// so the card stays in memory. A card read for editing that another program changed, moved or
// deleted meanwhile is not written: the person chooses to save it as a new card, to read it again
// (reloadCardAsked) or to go back to it.
bool speichern(PortfolioContext& s);
// Saves the current card into a new copy of the open portfolio at copyPath, which becomes the open
// portfolio: the way out when the card cannot be saved where it was read. false (message shown)
// when the copy cannot be made there or the save into it fails; the card stays in memory.
bool saveCardInCopy(PortfolioContext& s, const QString& copyPath);
// " (read-only)" when the open portfolio may not be written (its rights, a read-only disk), else
// empty: shown beside the file's name before anyone types what could not be saved there.
QString readOnlyMark(const PortfolioContext& s);
// First fit of contSegments + 1 free segments (heads past the end of the file count as free),
// else appended; sets cardStart.
void allocateSegments(PortfolioContext& s);
// Marks the first bytes of the records start .. start + count*segmentSize free (within the
// operation's transaction); false after the "satz > lesatz" message.
bool markFree(PortfolioContext& s, std::int32_t start, int count);
// Asks whether to shorten the file now, and does it on Yes. false when the shortening failed.
bool offerShorten(PortfolioContext& s);
// How freeing segments (deleting a card) ended.
enum class FreeOutcome {
    Unchanged, // the file was left as it was (the message was shown)
    Freed,
    FreedNotShortened, // freed, but the shortening chosen afterwards failed (its message was shown)
};
// markFree as one operation of its own, then the offer to shorten the file. Throws NuvexError
// (a lock another program holds, a failed write: the file is then unchanged).
FreeOutcome freeSegments(PortfolioContext& s, std::int32_t start, int count);
// Deletes the current card. Unchanged (and the message shown) also when the card read for editing
// is no longer in the file as it was read.
FreeOutcome karloe(PortfolioContext& s);
// Rewrites the file without its free segments and puts the copy in its place in one step. false
// after an error (the message shown); the file is then the old one, or the shortened one when only
// making the replacement durable failed.
bool packfile(PortfolioContext& s);
// Converts the open 2.xx file to 3.xx, keeping a ".nv2" backup; the new file replaces the old one
// only when complete. When only making the replacement durable failed, the portfolio is closed
// after the message.
void convf2f3(PortfolioContext& s);
// Writes an annotation into the file header, as one locked operation.
void saveAnnotation(PortfolioContext& s, const QString& annotation);
// Why text cannot be a file annotation (too long, or a character the header cannot hold), or
// empty when it can. Trailing blanks do not count: the header pads with blanks anyway.
QString annotationProblem(const QString& text);
// Checks text and, when it differs from the stored annotation, stores and writes it. Returns the
// problem instead of writing when there is one; write errors are thrown as by saveAnnotation.
// `readBefore`: the annotation the person saw when starting to edit; when another program changed it
// since, the person is asked before it is replaced.
QString setFileAnnotation(
    PortfolioContext& s, const QString& text, const std::optional<QString>& readBefore = std::nullopt);

// filePath with its last character replaced: '2' backup, '~' work file.
QString siblingPath(const QString& path, QChar last);

} // namespace nuvex
