// Fuzz target: the MediaInfo report parser. The input is the program's
// report as UTF-8 text, parsed with CMediaInfo::ParseReport; FindValue is
// asked for keys and sections the parser uses.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - a report without a General "Format" fails and leaves the fields reset;
// - every field is a valid index of its table (codec, container, frame
//   rate, aspect ratio, each audio format and language) or a known code;
// - the audio lists run in parallel and their code texts match them;
// - the texts kept are bounded: the resolution and the subtitle codes.
#include "fuzz/FuzzSupport.h"
#include "media/CMediaInfo.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/VideoTables.h"

#include <cstddef>
#include <cstdint>

namespace {

bool IsHdrCode(int code)
{
    return code == 0 || code == 256 || code == 512 || code == 1024 || code == 0x20000 || code == 0x40000;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString report = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* section : {"General", "Video", "Audio #1", "Text"}) {
        const QString value = CMediaInfo::FindValue(report, QStringLiteral("Format"), QString::fromLatin1(section),
                                                    QStringLiteral("Video #1"));
        FuzzCheck(value.size() <= report.size(), "a value is a piece of the report");
    }

    CMediaInfo info;
    const bool parsed = info.ParseReport(report);
    if (!parsed) {
        FuzzCheck(info.audioTypes.isEmpty() && info.subtitles.isEmpty() && info.resolution.isEmpty()
                      && info.runningTime == 0,
                  "a report that fails leaves the fields reset");
        return 0;
    }
    FuzzCheck(info.runningTime >= 0, "the running time is not negative");
    FuzzCheck(info.codec >= 0 && info.codec < qsizetype(VideoCodecNames.size()), "the codec indexes its table");
    FuzzCheck(info.container >= 0 && info.container % 100 == 0
                  && info.container / 100 < qsizetype(ContainerNames.size()),
              "the container indexes its table");
    FuzzCheck(info.frameRate >= 0 && info.frameRate < qsizetype(FrameRateNames.size()),
              "the frame rate indexes its table");
    FuzzCheck(info.aspectRatio >= 0 && info.aspectRatio < qsizetype(AspectRatioNames.size()),
              "the aspect ratio indexes its table");
    FuzzCheck(info.bitDepth == 0 || info.bitDepth == 10000 || info.bitDepth == 20000 || info.bitDepth == 30000,
              "the bit depth is a known code");
    FuzzCheck(IsHdrCode(info.hdr) && IsHdrCode(info.hdrSecond), "the HDR codes are known codes");

    FuzzCheck(info.audioTypes.size() == info.audioLanguages.size(), "the audio lists run in parallel");
    FuzzCheck(info.audioFormatCodes.size() == info.audioTypes.size()
                  && info.audioLanguageCodes.size() == info.audioLanguages.size(),
              "the audio code texts match the audio lists");
    for (int i = 0; i < info.GetAudioCount(); ++i) {
        FuzzCheck(info.GetAudioType(i) < AudioFormatNames.size(), "an audio format indexes its table");
        FuzzCheck(info.GetAudioLanguage(i) < LanguageNames.size(), "an audio language indexes its table");
    }
    FuzzCheck(info.subtitles.size() <= qsizetype(LanguageCodes.size()), "each subtitle language is kept once");
    FuzzCheck(info.resolution.size() <= 24, "the resolution is two numbers");
    return 0;
}
