#pragma once
// The technical details of one media file, read by running the MediaInfo
// command-line program on it and picking values out of its text report: one
// record of the codes the collection stores (running time, container, codec,
// HDR, bit depth, frame rate, aspect ratio, resolution, audio streams with
// their languages, subtitle languages).
//
// The program runs with the file's absolute path as its only argument under
// the C.UTF-8 locale (whatever the user's locale, so that it opens every file
// name and reports in English); its report is read from its standard
// output, so analyses on different threads may overlap. A run that outlasts
// the time-out is killed.
#include <QString>
#include <QVector>

#include <atomic>

class CMediaInfo
{
public:
    static constexpr int kDefaultTimeoutMs = 60000;

    // Analyses the media path as a movie stores it: a video file, a DVD's
    // "VIDEO_TS.IFO" (its largest VOB file is analysed), a Blu-ray's
    // "index.bdmv" (the largest ".m2ts" file of BDMV/STREAM), or an ".m3u"
    // playlist (its first entry). True when a report with a General "Format"
    // was read and parsed. False with status unchanged when the program or
    // the file is missing; false with status set when the program could not
    // start or was killed at the time-out or by the stop flag; false for an
    // empty report.
    bool Analyse(const QString& path);
    // Parses a report (the program's text output); false, with the fields as
    // reset, when it has no General "Format".
    bool ParseReport(const QString& report);

    // The file that Analyse hands to the program for a media path.
    static QString FileToAnalyse(const QString& path);

    int GetStatus() const { return status; }
    // The log line of a failed analysis of the path, with the status when
    // there is one.
    QString FailureText(const QString& path) const;
    int GetAudioCount() const { return static_cast<int>(audioTypes.size()); }
    // Element i; an index outside the streams throws std::invalid_argument.
    quint32 GetAudioType(int i) const;
    quint32 GetAudioLanguage(int i) const;

    // The value of key in the report's section (or, when that section is
    // missing, in the alternative section); empty when there is none.
    static QString FindValue(const QString& report, const QString& key, const QString& section,
                             const QString& alternative = QString());
    // The HDR code of one HDR description: 512 for "ST 2094", 1024 for
    // "Dolby Vision", 256 for "HDR10" or "ST 2086", else 0.
    static int HdrCodeFromText(const QString& text);

    // The program to run: MediaInfoPath, or "mediainfo" on the PATH when the
    // setting is empty. Empty when neither names a file.
    static QString ProgramPath();
    void SetTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // A set flag ends a running analysis at once (killed, status ECANCELED).
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

    int status = 0;                 // system error code of a failed run; 0 otherwise
    QVector<quint32> audioTypes;    // AudioFormatNames index per kept audio stream
    QVector<quint32> audioLanguages; // LanguageNames index per kept audio stream
    int runningTime = 0;            // minutes
    int codec = -1;                 // VideoCodecNames index
    int aspectRatio = -1;           // AspectRatioNames index
    int container = 0;              // ContainerNames index × 100
    int frameRate = 0;              // FrameRateNames index
    int bitDepth = 0;               // 10000, 20000, 30000 for 8, 10, 12 bits
    int hdr = 0;                    // HDR code of the first part
    int hdrSecond = 0;              // HDR code of the second part or video stream
    QString subtitles;              // LanguageCodes, each once, in order
    QString resolution;             // "%dx%d", or "3840×2160 (4K UHD)"
    QString audioLanguageCodes;     // LanguageCodes, parallel to audioLanguages
    QString audioFormatCodes;       // AudioFormatCodes, parallel to audioTypes

private:
    void Reset();
    void ParseAudio(const QString& report);
    void ParseSubtitles(const QString& report);
    void ParseVideo(const QString& report);

    int m_timeoutMs = kDefaultTimeoutMs;
    const std::atomic<bool>* m_stop = nullptr;
};
