#pragma once
// The field list of "kivo.cfg": for every setting its section, key, type,
// default, the range of values the program can use, and whether and how
// SaveSettings writes it. The table is in SaveSettings order, which is also
// the key order of a newly written file; reading and saving both walk it.
#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"

#include <QString>
#include <climits>
#include <functional>
#include <span>

enum class SettingType {
    Int,
    Color,           // a colour reference, 0 to 0xFFFFFF
    SystemTextColor, // a colour whose default is the system's window-text colour
    Text,
    Encoded,         // a text that a codec turns into members and back
};

enum class SettingWrite {
    Always,
    Never,   // read at start-up only
    WhenSet, // written when it differs from the default or is already stored
};

// The stored text of a key of the table, or its default when missing.
using StoredTextLookup = std::function<QString(const char16_t* key)>;

struct SettingCodec
{
    // Sets the members from the key's text (stored or default); a codec
    // that needs a second key's text asks the look-up. Null when the codec
    // of the key before it decodes this key too.
    void (*decode)(AppSettings&, const QString& text, const StoredTextLookup& stored);
    QString (*encode)(const AppSettings&);
};

// A folder setting this system can use: empty (unset) or an absolute path.
// A path written on another system ("D:\\Backups", "\\\\server\\share") or a
// relative one is not.
bool IsUsableFolderSetting(const QString& text);

struct SettingEntry
{
    const char16_t* section = nullptr;
    const char16_t* key = nullptr;
    SettingType type = SettingType::Int;
    int AppSettings::*intField = nullptr;
    QString AppSettings::*textField = nullptr;
    int intDefault = 0;
    const char16_t* textDefault = u"";
    // Int values outside this range, and texts the check refuses, get the
    // default.
    int minimum = INT_MIN;
    int maximum = INT_MAX;
    bool (*textCheck)(const QString&) = nullptr;
    // A stored text that the check refused stays in the file as it is while
    // the member still holds what was read in its place.
    bool keepRefusedText = false;
    SettingWrite write = SettingWrite::Always;
    const SettingCodec* codec = nullptr;
    // The value written in place of the member (null: the member).
    int (*savedValue)(const AppSettings&, const SettingsEnvironment&) = nullptr;

    constexpr SettingEntry Range(int low, int high) const
    {
        SettingEntry e = *this;
        e.minimum = low;
        e.maximum = high;
        return e;
    }
    constexpr SettingEntry Checked(bool (*check)(const QString&)) const
    {
        SettingEntry e = *this;
        e.textCheck = check;
        return e;
    }
    // A folder: a text that IsUsableFolderSetting refuses reads as the
    // default and stays in the file until another value is set.
    constexpr SettingEntry FolderPath() const
    {
        SettingEntry e = *this;
        e.textCheck = &IsUsableFolderSetting;
        e.keepRefusedText = true;
        return e;
    }
    constexpr SettingEntry NotWritten() const
    {
        SettingEntry e = *this;
        e.write = SettingWrite::Never;
        return e;
    }
    constexpr SettingEntry WrittenWhenSet() const
    {
        SettingEntry e = *this;
        e.write = SettingWrite::WhenSet;
        return e;
    }
    constexpr SettingEntry SavedAs(int (*value)(const AppSettings&, const SettingsEnvironment&)) const
    {
        SettingEntry e = *this;
        e.savedValue = value;
        return e;
    }
};

// Every setting of AppSettings, in SaveSettings order; settings that are
// never written follow the written ones.
std::span<const SettingEntry> AppSettingsEntries();
