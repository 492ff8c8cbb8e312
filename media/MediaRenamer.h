#pragma once
// Renaming movies' media files after a template of tags filled from their
// records ("%T (%C, %Y) %V %3"), with the companion files beside them
// (".nfo", ".srt", ".ssa" and the cover picture ".jpg" of the same base
// name).
//
// The file work runs on any thread. Records are read and changed only on the
// user-interface thread: RenameMediaFiles asks for them there through the
// blocking call (RunOnUiThread), so it may run on a worker while the
// user-interface thread handles events.
//
// Renaming never replaces anything: the numbered suffix " (k)" is chosen so
// that the media file's new name and the new name of every companion are
// all free, and each rename refuses an existing target. The new name is a
// plain file name (no separators or control characters, not empty, "." or
// "..") of at most 255 bytes.
#include <QString>
#include <QVector>
#include <functional>

// The texts that the tags stand for, read from one record.
struct RenameTagValues
{
    QString directors;          // %D: names first-name first, joined by ", "
    QString number;             // %N
    QString title;              // %T
    QString alternativeTitle;   // %L
    QString year;               // %Y
    QString country;            // %C: the country's shown name
    QString version;            // %V
    QString imdbId;             // %I
    QString tmdbId;             // %M
    QString resolution;         // %R
    QString certification;      // %F
    QString seen;               // %W: "Seen:" when watched
    QString threeD;             // %3: "3D" with the 3D feature
    QString audio;              // %A: the first audio stream's format name
    QString collection;         // %G
    QString source;             // %S: the source's name, empty for none
};

// One movie's part of a rename run, read on the user-interface thread.
struct MediaRenameInput
{
    QString location;
    QString title;
    RenameTagValues tags;
};

// Reads the movie's location, title and tag values (user-interface thread).
MediaRenameInput ReadMediaRenameInput(int movie);

// The template with every tag replaced, in one pass over the template: a
// tag's text goes in as it is, so "%" sequences inside an inserted text are
// never filled again. Tags are "%" and one of D N T L Y C V I M O R F W 3 A
// G S (either case); "%O" is originalName. Any other "%" stays. A tag with
// an empty text takes the separators that join it to its neighbours along
// ("%T (%C, %Y)" without a country gives "Title (Year)"), and brackets left
// empty go.
QString FillRenameTemplate(const QString& format, const RenameTagValues& tags, const QString& originalName);

// The filled template as a plain file name: the characters
// : / \ ? * " % > < | and control characters removed, blanks at both ends
// trimmed. Empty when nothing usable remains (also for "." and "..").
QString PlainRenameName(const QString& filled);

// The longest start of the name, cut at a whole character and trimmed at its
// end, whose UTF-8 form has at most maxBytes bytes.
QString CutToUtf8Bytes(const QString& name, int maxBytes);

// The part number that a media file's name carries: 1 for "cd1" or "disc1",
// 2 and 3 likewise (any case), else 0.
int MediaPartNumber(const QString& fileName);

using RenameLogLine = std::function<void(const QString& line)>;

// The step that renames one file: RenameNoReplace (0 or an error code).
// Tests put a failing one in; an empty function restores the real one. Set
// it only while no rename runs.
using MediaRenameStep = std::function<int(const QString& source, const QString& target)>;
void SetMediaRenameStep(MediaRenameStep step);

// Renames one movie's media file and its companions; every outcome is
// logged (missing file, disc structure, unusable name, already right, a
// failed rename, the rename itself). Returns the new location when the media
// file was renamed, else an empty text. Touches no record.
QString RenameOneMediaFile(const MediaRenameInput& input, const QString& format, const RenameLogLine& log);

// Renames the media files of the movies in turn: each record is read and,
// after a rename, given its new location (with DatabaseModified set) on the
// user-interface thread. Returns the number of movies renamed.
int RenameMediaFiles(const QVector<int>& movies, const QString& format, const RenameLogLine& log);
