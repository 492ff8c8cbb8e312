#pragma once
// NFO files and cover pictures beside a movie's media, as media-center
// programs look for them, and the element reader for NFO files found there.
#include <QString>

class Picture;

// Where a movie's NFO file goes: "movie.nfo" in the folder that holds a
// disc's "VIDEO_TS" or "BDMV" folder; "<folder>/<folder name>.nfo" inside a
// series folder; else the media path with its extension replaced by "nfo"
// (appended when it has none). Empty for an empty location.
QString NfoPathOfLocation(const QString& location);

// The NFO text of a movie: XML declaration, <movie> or <tvshow>, title,
// year and the IMDb and TheMovieDb ids that are set, each line ending with
// CR LF; each value is one line (line breaks and tabs become blanks, other
// control characters are left out) with "&", "<" and ">" escaped.
QString NfoText(int movie);

// Writes the NFO file beside the movie's media (UTF-8, atomically). False
// when the location is empty, has no local form, or the file could not be
// written; never writes over the media itself, and never through a symbolic
// link or onto anything but a regular file (ReplaceRegularFile).
bool WriteNfoFile(int movie);
// The same for a location and an NFO text read before (NfoText); touches no
// record, so a worker may write while the collection stays with its thread.
bool WriteNfoFileAt(const QString& location, const QString& text);
// Whether the NFO file of a location exists, its name compared without
// regard to case (a "Film.NFO" beside "Film.MKV" counts).
bool NfoFileExists(const QString& location);

// NFO files larger than this are not read.
inline constexpr qint64 kMaxNfoFileBytes = 4 * 1024 * 1024;
// Reads an NFO file of at most kMaxNfoFileBytes that is a regular file
// (ReadRegularFile): FF FE starts UTF-16 little-endian text, anything else
// is UTF-8 (a byte-order mark skipped) or, when it is not valid UTF-8, 8-bit
// text. False when it cannot be read.
bool ReadNfoFile(const QString& path, QString& text);

// The content of the first element whose name begins with tag (from the
// start of the text on); with a type, of the first such element whose start
// tag carries type="<type>" before its end tag. Entities are decoded; the
// text is not trimmed. Empty when there is none. Takes time linear in the
// length of the text.
QString GetNfoElement(const QString& tag, const QString& text, const QString& type = QString());

// Where the cover beside the media goes: "cover.jpg" in a DVD's movie folder,
// "BDMV.jpg" beside a Blu-ray's "BDMV" folder, else the media path with the
// extension "jpg".
QString CoverPathBesideMedia(const QString& location);
// Saves the picture there as a JPEG file; false when it could not, or when
// the target would be the media itself, a symbolic link or not a regular
// file (Picture::SaveJpeg).
bool SaveCoverBesideMedia(const Picture& picture, const QString& location);
