#pragma once
// Downloading files and pictures. A file arrives through a temporary file
// that replaces the target only after a whole answer with status 200; a
// failure leaves the old file as it was and no partial file. The bytes
// written count towards DownloadedTotal.
#include <QString>

#include <atomic>

class CoverPicture;
class Picture;

// GET of path on host ("name" or "name:port"), https when secure. 1 when the
// file was written, else 0.
int HttpGetToFile(const QString& host, const QString& path, const QString& fileName, bool secure);

// The same for a whole http(s) address; its scheme, host and port decide
// where the request goes. A set stop flag ends the transfer as failed.
int DownloadUrlToFile(const QString& url, const QString& fileName, const std::atomic<bool>* stop = nullptr);

// The largest file any download takes, and the largest person photo.
constexpr qint64 MaxDownloadedFileBytes = 256 * 1024 * 1024;
constexpr qint64 MaxDownloadedPhotoBytes = 8 * 1024 * 1024;

// A picture from a whole http(s) address to fileName: a body over maxBytes
// fails, and the file replaces fileName only when it decodes as a picture;
// otherwise the old file stays as it was. A set stop flag ends the transfer
// as failed. 1 when written, else 0.
int DownloadPictureToFile(const QString& url, const QString& fileName, const std::atomic<bool>* stop = nullptr,
                          qint64 maxBytes = MaxDownloadedFileBytes);

// Downloads the address to a unique file of the private temporary folder and
// loads it into the picture (format by content). Returns the download's
// result, whether or not the picture loaded; the file is removed. A set stop
// flag ends the transfer as failed.
int DownloadImage(Picture& picture, const QString& url, const std::atomic<bool>* stop = nullptr);

// Downloads the address and loads it into the cover holder. When it
// downloaded but does not load and the address is on the IMDb picture host
// and contains ".jpg", "FMjpg_UY1170_" goes in front of the first ".jpg" and
// download and load are tried once more. 1 when the last step tried
// succeeded; on failure the cover keeps its picture. A set stop flag ends
// the transfer as failed.
int DownloadCoverImage(CoverPicture& cover, const QString& url, const std::atomic<bool>* stop = nullptr);
