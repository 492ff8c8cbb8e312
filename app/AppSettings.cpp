/*
 * Moves the settings between the configuration store and two copies in memory, driven by one
 * table. Reading fills a fresh struct entry by entry, applies the start-up fixes and then replaces
 * the live copy; saving takes a snapshot, writes it entry by entry and runs the saved hooks. One
 * mutex guards the hand-over to the workers' copy and the map of kept texts. It is not recursive,
 * so code that runs while it is held must not take it again; the hooks have their own mutex.
 */
#include "app/AppSettings.h"

#include "app/AppSettingsCodecs.h"
#include "app/AppSettingsStartupFixes.h"
#include "app/AppSettingsTable.h"
#include "app/SettingsStore.h"
#include "platform/UiThread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QStringView>
#include <map>
#include <mutex>

namespace {

std::mutex& settingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

AppSettings& liveSettings()
{
    // Building the defaults takes no lock, so the first call may come from code that already holds
    // the settings mutex.
    static AppSettings instance = DefaultAppSettings(SettingsEnvironment());
    return instance;
}

// What a worker copies: the live settings as the user-interface thread last
// handed them over. That thread changes the live copy in place, without the
// lock, so a worker never reads the live copy itself.
AppSettings& publishedSettings()
{
    static AppSettings instance = liveSettings();
    return instance;
}

// Called with the lock held.
void publishLocked()
{
    publishedSettings() = liveSettings();
}

// Each time the user-interface thread has handled its events, what they
// changed is handed over.
void publishWhenIdle()
{
    static bool connected = false;
    // Leaving early keeps the flag false, so a call made before the application object exists is
    // simply retried by the next PublishSettings.
    if (connected || !QCoreApplication::instance() || !IsUiThread())
        return;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        // The signal comes just before the event loop waits. PublishSettings calls back into this
        // function, which then returns at once because the flag is set.
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, &PublishSettings);
        connected = true;
    }
}

// The members that were read in place of a stored text their check refused
// (folder settings written on another system), by key: while a member still
// holds that value, the stored text is left in the file.
std::map<QString, QString>& keptStoredTexts()
{
    static std::map<QString, QString> kept;
    return kept;
}

// Ids count up from 1 and are not reused, and the map is ordered by id, so hooks run in the order
// they were added.
struct SavedHooks
{
    std::mutex mutex;
    std::map<int, std::function<void()>> hooks;
    int nextId = 1;
};

SavedHooks& savedHooks()
{
    static SavedHooks instance;
    return instance;
}

QString section(const SettingEntry& entry)
{
    return QString::fromUtf16(entry.section);
}

QString key(const SettingEntry& entry)
{
    return QString::fromUtf16(entry.key);
}

QString textDefault(const SettingEntry& entry)
{
    return QString::fromUtf16(entry.textDefault);
}

// The entry of a key that a codec asks for; those keys are unique in the
// table, so the section is not compared.
const SettingEntry* findEntry(const char16_t* keyName)
{
    for (const SettingEntry& entry : AppSettingsEntries()) {
        if (QStringView(entry.key) == QStringView(keyName))
            return &entry;
    }
    return nullptr;
}

int intDefault(const SettingEntry& entry, const SettingsEnvironment& environment)
{
    return entry.type == SettingType::SystemTextColor ? environment.systemWindowTextColor : entry.intDefault;
}

// Where a read takes its values from: the store, or nowhere (every setting
// at its default).
class SettingSource
{
public:
    explicit SettingSource(bool fromStore) : m_fromStore(fromStore) {}

    // A number outside the entry's limits is not clamped: with limits 0 and 5, a stored 7 gives
    // the fallback, not 5. Missing and unparsable texts give the fallback too.
    int readInt(const SettingEntry& entry, int fallback) const
    {
        QString raw;
        int value = 0;
        if (!m_fromStore || !GetSettingText(section(entry), key(entry), raw) || !SettingTextToInt(raw, value))
            return fallback;
        return (value < entry.minimum || value > entry.maximum) ? fallback : value;
    }

    QString readText(const SettingEntry& entry) const
    {
        const QString fallback = textDefault(entry);
        if (!m_fromStore)
            return fallback;
        const QString value = GetSettingString(section(entry), key(entry), fallback);
        return (entry.textCheck && !entry.textCheck(value)) ? fallback : value;
    }

    QString storedOrDefault(const char16_t* keyName) const
    {
        const SettingEntry* entry = findEntry(keyName);
        return entry ? readText(*entry) : QString();
    }

private:
    bool m_fromStore;
};

AppSettings readTable(const SettingSource& source, const SettingsEnvironment& environment)
{
    AppSettings s;
    // Codecs look up other keys in the source, not in the half-filled struct, so what they get
    // does not depend on the order of the table.
    const StoredTextLookup stored = [&source](const char16_t* keyName) { return source.storedOrDefault(keyName); };
    for (const SettingEntry& entry : AppSettingsEntries()) {
        switch (entry.type) {
        case SettingType::Int:
        case SettingType::Color:
        case SettingType::SystemTextColor:
            s.*entry.intField = source.readInt(entry, intDefault(entry, environment));
            break;
        case SettingType::Text:
            s.*entry.textField = source.readText(entry);
            break;
        case SettingType::Encoded:
            if (entry.codec->decode)
                entry.codec->decode(s, source.readText(entry), stored);
            break;
        }
    }
    return s;
}

void writeEntry(const SettingEntry& entry, const AppSettings& s, const SettingsEnvironment& environment)
{
    QString stored;
    const bool present = GetSettingText(section(entry), key(entry), stored);
    switch (entry.type) {
    case SettingType::Int:
    case SettingType::Color:
    case SettingType::SystemTextColor: {
        const int value = entry.savedValue ? entry.savedValue(s, environment) : s.*entry.intField;
        // A default is left out only while the key is absent. With default 0, an absent key stays
        // absent for 0 and is written for 3; going back to 0 must then be written, or the 3 would
        // return at the next read.
        if (entry.write == SettingWrite::WhenSet && !present && value == intDefault(entry, environment))
            return;
        SetSettingInt(section(entry), key(entry), value);
        return;
    }
    case SettingType::Text: {
        const QString& value = s.*entry.textField;
        if (entry.write == SettingWrite::WhenSet && !present && value == textDefault(entry))
            return;
        // The member still equals what ReadSettings put in place of the refused text, so writing
        // it would destroy the stored one. Once the member differs, the new value is written over
        // it.
        if (entry.keepRefusedText && present) {
            std::lock_guard<std::mutex> lock(settingsMutex());
            const auto kept = keptStoredTexts().find(key(entry));
            if (kept != keptStoredTexts().end() && kept->second == value)
                return;
        }
        SetSettingString(section(entry), key(entry), value);
        return;
    }
    case SettingType::Encoded:
        // The encoder is called without a test, so an Encoded entry needs one unless its write
        // mode is Never.
        SetSettingString(section(entry), key(entry), entry.codec->encode(s));
        return;
    }
}

void runSavedHooks()
{
    // The hooks run from a copy, outside the lock, so a hook may add or remove hooks; such a
    // change takes effect at the next save.
    std::map<int, std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> lock(savedHooks().mutex);
        hooks = savedHooks().hooks;
    }
    for (const auto& [id, hook] : hooks)
        hook();
}

} // namespace

AppSettings& Settings()
{
    return liveSettings();
}

AppSettings SettingsSnapshot()
{
    const bool ui = IsUiThread();
    // The returned copy is made before the guard releases the mutex.
    std::lock_guard<std::mutex> lock(settingsMutex());
    return ui ? liveSettings() : publishedSettings();
}

void PublishSettings()
{
    if (!IsUiThread())
        return;
    publishWhenIdle();
    std::lock_guard<std::mutex> lock(settingsMutex());
    publishLocked();
}

void UpdateSettings(const std::function<void(AppSettings&)>& change)
{
    const bool ui = IsUiThread();
    std::lock_guard<std::mutex> lock(settingsMutex());
    change(liveSettings());
    if (ui)
        publishLocked();
}

AppSettings DefaultAppSettings(const SettingsEnvironment& environment)
{
    return readTable(SettingSource(false), environment);
}

void ReadSettings()
{
    const SettingsEnvironment environment = CurrentSettingsEnvironment();
    // The new settings are built in a local struct, so the lock is not held while the store is
    // read and the fixes run.
    AppSettings s = readTable(SettingSource(true), environment);
    ApplyStartupFixes(s, environment);
    std::map<QString, QString> kept;
    for (const SettingEntry& entry : AppSettingsEntries()) {
        QString raw;
        // An entry with keepRefusedText must also have a textCheck, which is called here without a
        // test. The value is recorded after the start-up fixes, so that it matches what writeEntry
        // later compares.
        if (entry.keepRefusedText && GetSettingText(section(entry), key(entry), raw)
            && !entry.textCheck(GetSettingString(section(entry), key(entry), QString())))
            kept[key(entry)] = s.*entry.textField;
    }
    {
        std::lock_guard<std::mutex> lock(settingsMutex());
        liveSettings() = std::move(s);
        keptStoredTexts() = std::move(kept);
    }
    // This must stay outside the block above, because PublishSettings takes the same mutex.
    PublishSettings();
}

void SaveSettings()
{
    const SettingsEnvironment environment = CurrentSettingsEnvironment();
    // Working from a snapshot writes all entries from one state and leaves the mutex free for
    // writeEntry, which locks it for kept texts.
    const AppSettings s = SettingsSnapshot();
    for (const SettingEntry& entry : AppSettingsEntries()) {
        if (entry.write != SettingWrite::Never)
            writeEntry(entry, s, environment);
    }
    runSavedHooks();
}

bool WriteSettingsNow()
{
    SaveSettings();
    // The result covers only the file; the store and the hooks are already done by then, even when
    // this fails.
    return SaveSettingsFile();
}

int AddSettingsSavedHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(savedHooks().mutex);
    const int id = savedHooks().nextId++;
    savedHooks().hooks.emplace(id, std::move(hook));
    return id;
}

void RemoveSettingsSavedHook(int id)
{
    std::lock_guard<std::mutex> lock(savedHooks().mutex);
    // An id that is unknown or already removed is ignored.
    savedHooks().hooks.erase(id);
}
