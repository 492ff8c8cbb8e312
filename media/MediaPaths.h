#pragma once
// The text rules for media paths (a movie's location): its file name and
// extension, video and playlist files, the local form of a stored location,
// the size on disk of what a location stands for, and the drive it lies on.
//
// New locations are absolute "/" paths. A location from a Windows-made
// database ("D:\Movies\Film.avi") is kept as stored; the text rules accept
// both "/" and "\" as separators, and LocalMediaPath maps such a location
// only where a file is opened.
#include <QString>
#include <atomic>

// The text after the last "." of the file name (the part after the last "/"
// or "\"), lower-cased when lower is set; empty when the file name has no ".".
QString GetFileExtension(const QString& path, bool lower);
// The text after the last "/" or "\" (the whole path when there is none);
// withoutExtension cuts it before its last ".".
QString GetFileNameOfPath(const QString& path, bool withoutExtension);
// The path with the extension of its file name replaced by extension; when
// the file name has none, "." and extension are appended, so the result never
// names the same file as the path.
QString ReplaceExtension(const QString& path, const QString& extension);

// The extension is "m3u" (any case).
bool IsPlaylistFile(const QString& path);
// The movie is no TV series and its location is a video file.
bool MovieHasVideoFile(int movie);

// True for a path written with a drive letter ("D:\..." or "D:/...").
bool HasDriveLetter(const QString& path);
// True for a path that names its place from the root: "/...", "\..." (a
// drive-less Windows path), "D:..." or a UNC path.
bool IsAbsoluteMediaPath(const QString& path);

// Where a stored location is found on this system: "/" paths as they are, a
// drive-less Windows path with its "\" turned into "/"; a path with a drive
// letter has no local form and gives an empty text (it counts as missing).
QString LocalMediaPath(const QString& path);

// The folder and the name joined with the folder's separator ("\" for a
// folder written only with "\", else "/").
QString JoinMediaPath(const QString& folder, const QString& name);

// A playlist entry as a location: a relative entry is taken relative to the
// playlist's folder, an absolute one as it is.
QString ResolvePlaylistEntry(const QString& playlistPath, const QString& entry);

// The size in bytes of what the location stands for (a folder, a playlist's
// video files, a DVD's "VIDEO_TS" folder, a Blu-ray's "BDMV" folder, or one
// file); with inMegabytes that size / 2^20 rounded to a whole number. 0 when
// nothing can be measured.
//
// Playlists inside playlists are followed, each one read once however often
// it is listed (so a playlist listing itself or another that lists it back
// ends at once), at most kMaxPlaylistWalkEntries entries in all; once the
// stop flag is set no further entry is followed and the sum so far answers.
constexpr int kMaxPlaylistWalkEntries = 20000;
double GetMediaSize(const QString& path, bool inMegabytes, const std::atomic<bool>* stop = nullptr);
// GetMediaSize of a file that a folder listing gave with its size in bytes:
// that size where GetMediaSize would read the file's length, so the file
// is not looked up again.
double GetListedMediaSize(const QString& path, qint64 listedBytes, bool inMegabytes,
                          const std::atomic<bool>* stop = nullptr);

// The label of the volume the path lies on; "NO LABEL" when it has none.
QString GetVolumeLabel(const QString& path);
// True when the volume the path lies on is removable or attached by USB.
bool IsRemovableDrive(const QString& path);
