#pragma once
// What the maker announces on the home page: a handful of meta elements
// near the top of the page (the page is read once per run, at most 2048
// characters) carry the current version, a hotfix, the updater's version, a
// broadcast message for a range of versions, the splash's look and a
// feature switch. The page is a stranger's text: every value is plain text,
// cut to kMaxAnnouncementChars, and numbers that do not read are 0.
#include <QString>

constexpr int kHomePageMaxChars = 2048;
constexpr int kMaxAnnouncementChars = 2048;

// The content of the first `<meta name="NAME` (case-sensitive, no closing
// quote looked for, so "hotfix" also finds a "hotfix-message" listed first)
// up to the next double quote after the `content="` that follows it; the
// fallback when there is no such element, or it has no content attribute or
// no closing quote.
QString ReadHomePageMeta(const QString& page, const QString& name, const QString& fallback = QString());

// The leading decimal integer of a text as the C library reads it (blanks
// and a sign first; 0 without digits; held within the int range).
int LeadingInteger(const QString& text);

// A version text ("5.40") as an integer times 100 (540); 0 for no number.
int VersionNumberOf(const QString& text);

struct HomePageAnnouncements {
    bool read = false; // the page arrived
    QString splashMessage;
    int splashMessageOverlay = 0;
    int splashMessageDuration = 2000;
    int splashMinDuration = 2000;
    QString splashColor;  // "r,g,b"
    QString splashImage;  // "path|x,y"
    QString splashImage2; // "path|x,y"
    QString version;      // AnnouncedVersion
    QString hotfix;       // AnnouncedHotfix
    QString hotfixMessage;
    QString updaterVersion; // AnnouncedUpdaterVersion
    QString broadcast;      // BroadcastText
    int featureToggle = 255; // kept when the page names none
};

// The values of this run (process-wide; read once at start-up, before the
// update check's worker starts). Empty values until the page was read.
HomePageAnnouncements CurrentAnnouncements();
void SetCurrentAnnouncements(const HomePageAnnouncements& values);

// The values of a page that arrived; defaults for what it does not name.
// hotfixMessageDefault is the text the hotfix question uses without one
// (text 4348); featureToggle is kept when the element is missing or empty.
HomePageAnnouncements ParseHomePage(const QString& page, const QString& hotfixMessageDefault, int featureToggle);

// A broadcast "#0012@0545~0530[text]": message 12 for the versions 5.30 to
// 5.45. Each four-character field reads as a decimal number (0 when it does
// not); the message is the text after the first "[" at or after the "#" up
// to the next "]", with the two characters backslash-n and backslash-r made
// a line feed and a carriage return. valid is false when there is no "#".
struct Broadcast {
    bool valid = false;
    int id = 0;
    int highest = 0;
    int lowest = 0;
    QString message;
};
Broadcast ParseBroadcast(const QString& text);

// Whether the broadcast is for this run: a new message id, and the running
// version within its range.
bool BroadcastIsDue(const Broadcast& broadcast, int lastShownId, int runningVersion);
