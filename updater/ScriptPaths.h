#pragma once
// Where a script line may reach: after "%AppFolder%" and "%AssetsFolder%"
// are put in, a path must name something strictly inside one of the two
// folders: absolute, without "." or ".." parts, and with no link anywhere
// below the folder (a link could lead out of it). The server side of a line
// must be a plain relative path on the update site.
#include <QString>
#include <QStringList>

struct ScriptFolders {
    QString app;    // the program folder, canonical, without a trailing "/"
    QString assets; // the assets folder, canonical, without a trailing "/"
};

// The folders made canonical (links resolved); a folder that does not exist
// stays empty, so nothing can lie inside it.
ScriptFolders CanonicalScriptFolders(const QString& app, const QString& assets);

// The local path a script path names, or an empty text with the reason in
// why when it leads outside the folders. A "\" counts as "/".
QString ConfinedScriptPath(const QString& scriptPath, const ScriptFolders& folders, QString& why);

// True for a server path a line may fetch: non-empty, relative, made of
// letters, digits and "._-+/ ", without empty, "." or ".." parts.
bool IsPlainServerPath(const QString& path);
