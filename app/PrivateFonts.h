#pragma once
// The program's two private fonts (the caption's and the splash's). A font
// file in the fonts folder is added to the program's fonts at start-up; a
// missing one is fetched from the maker's site in the background and added
// when it has arrived. Start-up never waits for the network, and without a
// network nothing changes but the look (the system's substitute is used).
//
// A downloaded file is kept only when it arrived whole (status 200, under
// the size cap) and carries a TrueType or OpenType signature; anything else
// is deleted. After a failed download the next try waits a day.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QObject;

class PrivateFonts
{
public:
    struct Source
    {
        QString fileName; // name in the fonts folder
        QString address;  // where the maker's site serves it
    };

    // Fetches address into targetFile, replacing it only with a whole reply
    // of status 200 that is a usable font file (IsUsableFontFile); true when
    // it did. May end early when stop becomes true.
    using Downloader = std::function<bool(const QString& address, const QString& targetFile,
                                          const std::atomic<bool>& stop)>;

    // The two font files: "BRITANIC.TTF" and "teen-normal.ttf".
    static QStringList FileNames();

    // The largest font file accepted.
    static constexpr qint64 MaxFontBytes = 8 * 1024 * 1024;

    // True when the bytes begin like a TrueType or OpenType font
    // (00 01 00 00, "OTTO", "true" or a collection's "ttcf").
    static bool HasFontSignature(const QByteArray& firstBytes);
    // A regular file (no link) under the size cap with a font signature.
    static bool IsUsableFontFile(const QString& path);

    // downloader empty: the platform's safe download.
    PrivateFonts(QString fontsFolder, QVector<Source> sources, Downloader downloader = {});
    ~PrivateFonts();
    PrivateFonts(const PrivateFonts&) = delete;
    PrivateFonts& operator=(const PrivateFonts&) = delete;

    // Adds every present font file now; with download, fetches the missing
    // ones on a worker and adds each on the user-interface thread.
    void Start(bool download);

    // Stops the worker and joins it. A download in flight is not broken off:
    // its short connect and stall time-outs bound the wait.
    void Stop();

    // Joins the worker without stopping it (tests).
    void Wait();

    // The files added so far, by full path.
    QStringList AddedFiles() const;

private:
    void DownloadMissing(QVector<Source> missing);
    bool DownloadOne(const Source& source);
    void Add(const QString& path);
    bool BackingOff() const;
    QString AttemptMarker() const;

    QString m_fontsFolder;
    QVector<Source> m_sources;
    Downloader m_downloader;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
    // Receives the worker's "font arrived" calls on the user-interface
    // thread; calls still queued when it goes are dropped with it.
    std::unique_ptr<QObject> m_receiver;
    QStringList m_added; // touched on the user-interface thread only
};
