#include "app/AppSettingsEnvironment.h"

#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SharedTexts.h"
#include "platform/VersionProbes.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <mutex>
#include <optional>

namespace {

struct EnvironmentState
{
    std::mutex mutex;
    std::optional<SettingsEnvironment> installed;
    std::function<int(const QString&)> countryLookup;
};

EnvironmentState& state()
{
    static EnvironmentState instance;
    return instance;
}

// The palette's window-text colour as a colour reference; black when the
// program runs without a GUI.
int systemWindowTextColor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    const QColor color = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Where the data lived by default before a user chose a folder.
QString defaultDataLocation()
{
    if (IsInstalledUnderProgramFiles() && IsVistaOrLater())
        return GetMyDocumentsFolder() + QStringLiteral("/KIVO");
    return GetProgramFolder();
}

} // namespace

SettingsEnvironment DefaultSettingsEnvironment()
{
    SettingsEnvironment environment;
    environment.documentsFolder = GetMyDocumentsFolder();
    environment.defaultDataLocation = defaultDataLocation();
    environment.systemWindowTextColor = systemWindowTextColor();
    environment.customFieldName = LanguageTable::Instance().GetText(SharedText::CustomField);
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        environment.countryIndexOfName = state().countryLookup;
    }
    environment.currentLanguage = [] { return LanguageTable::Instance().GetCurrentLanguage(); };
    environment.programVersion = ProgramVersion;
    return environment;
}

SettingsEnvironment CurrentSettingsEnvironment()
{
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (state().installed)
            return *state().installed;
    }
    return DefaultSettingsEnvironment();
}

void SetSettingsEnvironment(const SettingsEnvironment& environment)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().installed = environment;
}

void ResetSettingsEnvironment()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().installed.reset();
}

void SetCountryIndexLookup(std::function<int(const QString&)> lookup)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().countryLookup = std::move(lookup);
}
