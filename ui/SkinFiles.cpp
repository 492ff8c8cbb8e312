#include "ui/SkinFiles.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/BookshelfBackground.h"
#include "platform/RegularFileAccess.h"
#include "platform/picture/Picture.h"
#include "platform/picture/PictureFormat.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Files listed in one skin folder before the look-up gives up.
constexpr int kMaxFolderEntries = 2000;
// Characters after a key that hold its colour.
constexpr int kValueLength = 9;

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString DecodeColourFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        const QByteArray body = bytes.mid(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()), body.size() / 2);
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return QString::fromUtf8(bytes);
}

} // namespace

const std::array<SkinColourKey, 8> SkinColourKeys = {{
    {u"EvenRows", &AppSettings::EvenColor},
    {u"OddRows", &AppSettings::OddColor},
    {u"Selection", &AppSettings::SelectionColor},
    {u"SelectionText", &AppSettings::SelectionTextColor},
    {u"MoviePropertyLabels", &AppSettings::LabelsColor},
    {u"ToolBarButtons", &AppSettings::ToolbarButtonColor},
    {u"SeenLabel", &AppSettings::SeenLabelColor},
    {u"LoanedLabel", &AppSettings::LoanedLabelColor},
}};

QString SkinsFolder()
{
    return GetResourcesFolder() + QStringLiteral("/skins");
}

QStringList ListSkinNames()
{
    QStringList names;
    QDirIterator it(SkinsFolder(), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext() && names.size() < MaxSkinCount) {
        it.next();
        const QString name = it.fileName();
        if (IsPlainName(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString SkinFolder(const QString& skin)
{
    if (!IsPlainName(skin))
        return {};
    const QString folder = SkinsFolder() + QLatin1Char('/') + skin;
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString FindSkinFile(const QString& skin, const QString& fileName)
{
    const QString folder = SkinFolder(skin);
    if (folder.isEmpty() || !IsPlainName(fileName))
        return {};
    QString found;
    if (QFileInfo(folder + QLatin1Char('/') + fileName).isFile()) {
        found = folder + QLatin1Char('/') + fileName;
    } else {
        QDirIterator it(folder, QDir::Files | QDir::Hidden);
        for (int seen = 0; it.hasNext() && seen < kMaxFolderEntries; ++seen) {
            it.next();
            if (it.fileName().compare(fileName, Qt::CaseInsensitive) == 0) {
                found = it.filePath();
                break;
            }
        }
    }
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

std::optional<int> SkinColourValue(QStringView text, QStringView key)
{
    const qsizetype at = key.isEmpty() ? -1 : text.indexOf(key);
    if (at < 0)
        return std::nullopt;
    QString value;
    for (const QChar c : text.mid(at + key.size()).left(kValueLength))
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('='))
            value.append(c);
    return ParseHexColour(value);
}

bool ReadSkinColourFile(const QString& skin, QString& text)
{
    const QString folder = SkinFolder(skin);
    if (folder.isEmpty())
        return false;
    QByteArray bytes;
    if (!ReadRegularFile(folder + QLatin1Char('/') + skin + QStringLiteral(".ini"), MaxSkinColourFileBytes, bytes))
        return false;
    text = DecodeColourFile(bytes);
    return true;
}

int ApplySkinColours(QStringView text, AppSettings& settings)
{
    int applied = 0;
    for (const SkinColourKey& entry : SkinColourKeys)
        if (const std::optional<int> colour = SkinColourValue(text, entry.key)) {
            settings.*entry.setting = *colour;
            ++applied;
        }
    return applied;
}

bool CopySkinDefaultCover(const QString& skin, const QString& coversFolder)
{
    const QString source = FindSkinFile(skin, QStringLiteral("default.jpg"));
    if (source.isEmpty() || coversFolder.isEmpty())
        return false;
    QByteArray bytes;
    if (!ReadRegularFile(source, MaxPictureFileBytes, bytes))
        return false;
    Picture picture;
    if (!picture.LoadFromMemory(bytes))
        return false;
    return ReplaceRegularFile(coversFolder + QStringLiteral("/default.jpg"), bytes);
}

void DeleteSkinDefaultCover(const QString& coversFolder)
{
    if (coversFolder.isEmpty())
        return;
    const QString path = coversFolder + QStringLiteral("/default.jpg");
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        QFile::remove(path);
}
