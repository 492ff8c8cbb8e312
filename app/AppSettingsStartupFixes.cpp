#include "app/AppSettingsStartupFixes.h"

#include "app/AppSettingsCodecs.h"
#include "app/SettingsStore.h"

#include <optional>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kScraper = QStringLiteral("ScraperOptions");
const QString kCustom = QStringLiteral("Custom Settings");

constexpr int kUnitedStates = 37;
constexpr int kCustomNameCount = 10;

bool isStored(const QString& section, const QString& key)
{
    QString value;
    return GetSettingText(section, key, value);
}

// The number stored under a key, none when the key is missing or holds no
// number.
std::optional<int> storedInt(const QString& section, const QString& key)
{
    QString raw;
    int value = 0;
    if (!GetSettingText(section, key, raw) || !SettingTextToInt(raw, value))
        return std::nullopt;
    return value;
}

void applyFolderDefaults(AppSettings& s, const SettingsEnvironment& environment)
{
    if (s.DatabasePath == environment.defaultDataLocation)
        s.DatabasePath.clear();
    // A lone separator would name the root of the file system.
    if (s.Backups.isEmpty() || s.Backups == QStringLiteral("\\") || s.Backups == QStringLiteral("/"))
        s.Backups = environment.documentsFolder + QStringLiteral("/KIVO/Backups");
}

void applyColourUpgrades(AppSettings& s)
{
    if (s.LastRanVersion < 503) {
        s.LabelsColor = 10321256;        // 0x9D7D68
        s.ToolbarButtonColor = 15657442; // 0xEEE9E2
        if (s.LastRanVersion < 273) {
            s.SeenLabelColor = 139;
            s.SeenLabelTextColor = 7504122;
            s.LoanedLabelColor = 25600;
            s.LoanedLabelTextColor = 3329434;
            s.CompleteLabelColor = 8454143;
            s.CompleteLabelTextColor = 32768;
        }
    } else if (s.LastRanVersion == 503 && s.LastRanHotfix == 0) {
        s.LabelsColor = 8388608; // 0x800000
        s.TextColor = 1315860;   // 0x141414
    }
}

// Keywords were once separated by blanks; "hevc" and "x265" joined the
// words removed from file names.
void applyKeywordUpgrade(AppSettings& s)
{
    s.IgnoreKeywordsString.replace(QLatin1Char(' '), QLatin1Char(','));
    s.RemoveKeywordsString.replace(QLatin1Char(' '), QLatin1Char(','));
    QStringList words = SplitSettingList(s.RemoveKeywordsString, QLatin1Char(','));
    for (const QString& word : {QStringLiteral("hevc"), QStringLiteral("x265")}) {
        if (!words.contains(word))
            words.append(word);
    }
    s.RemoveKeywordsString = JoinSettingList(words, QLatin1Char(','));
}

// Before 4.01 the web sources' country was stored by its name.
void applyCountryByName(AppSettings& s, const SettingsEnvironment& environment)
{
    const QString name = GetSettingString(kScraper, QStringLiteral("Country"), QStringLiteral("United States"));
    const int index = environment.countryIndexOfName ? environment.countryIndexOfName(name) : -1;
    s.ScraperCountry = index >= 0 ? index : kUnitedStates;
}

// Older versions kept two negative switches in "Settings". They apply only
// while they are stored and, for the two title choices that are written
// back, only until the choice itself is stored; so a choice made in the
// options outlasts the run.
void applyLegacyBatchUpdateKeys(AppSettings& s)
{
    if (const std::optional<int> dontOverwrite = storedInt(kSettings, QStringLiteral("Dont Overwrite Covers")))
        s.UpdateThumbnails = *dontOverwrite == 0 ? 1 : 0;
    if (const std::optional<int> dontUpdate = storedInt(kSettings, QStringLiteral("DontUpdateTitles"))) {
        const int update = *dontUpdate == 0 ? 1 : 0;
        if (!isStored(kScraper, QStringLiteral("UpdateTitle")))
            s.UpdateTitle = update;
        if (!isStored(kScraper, QStringLiteral("UpdateAlternativeTitle")))
            s.UpdateAlternativeTitle = update;
    }
    if (s.LastRanVersion < 531)
        s.UpdateThumbnails = 1;
}

// Before 5.03 the custom streaming services and editions were settings;
// the database keeps them from then on.
void readLegacyCustomNames(AppSettings& s)
{
    s.LegacyCustomServiceNames.clear();
    s.LegacyCustomVersionNames.clear();
    for (int i = 1; i <= kCustomNameCount; ++i) {
        s.LegacyCustomServiceNames.append(GetSettingString(kCustom, QStringLiteral("Service %1").arg(i), QString()));
        s.LegacyCustomVersionNames.append(GetSettingString(kCustom, QStringLiteral("Version %1").arg(i), QString()));
    }
}

void applyCustomFieldNames(AppSettings& s, const SettingsEnvironment& environment)
{
    if (s.CustomField1.isEmpty())
        s.CustomField1 = environment.customFieldName + QStringLiteral(" 1");
    if (s.CustomField2.isEmpty())
        s.CustomField2 = environment.customFieldName + QStringLiteral(" 2");
}

} // namespace

void ApplyStartupFixes(AppSettings& s, const SettingsEnvironment& environment)
{
    applyFolderDefaults(s, environment);
    if (s.ScreenFont == QStringLiteral("Verdana"))
        s.ScreenFont = QStringLiteral("Tahoma");
    applyColourUpgrades(s);
    if (s.LastRanVersion < 360)
        applyKeywordUpgrade(s);
    if (s.LastRanVersion < 401)
        applyCountryByName(s, environment);
    applyLegacyBatchUpdateKeys(s);
    if (s.LastRanVersion < 254)
        s.FixTitlePrefix = 0;
    if (s.LastRanVersion < 503)
        readLegacyCustomNames(s);
    applyCustomFieldNames(s, environment);
}
