#pragma once
// The text operations of the web-site templates: markers are upper-case
// names between two "#" characters; a page is one string on which sections
// are cut out or removed, markers replaced and generated entries inserted.
// Every function works on the text it is given and reads nothing outside it;
// none loops without end, whatever the text holds. Widget-free.
#include <QString>
#include <QStringList>

namespace HtmlTemplate {

// The text between the first start marker and the first end marker behind
// it; empty when either is missing. With remove set and a non-empty result,
// every such section is then removed from text (RemoveSections).
QString CutSection(QString& text, const QString& start, const QString& end, bool remove);

// Deletes every section from a start marker through its end marker. A start
// marker without an end marker behind it ends the work: nothing more goes.
void RemoveSections(QString& text, const QString& start, const QString& end);

// Deletes the markers and keeps what lies between them when keep is set,
// else removes the sections whole.
void KeepOrRemoveSection(QString& text, const QString& start, const QString& end, bool keep);

// Deletes every occurrence of the marker.
void RemoveMarker(QString& text, const QString& marker);

// Replaces every occurrence of the marker by the value, as it stands.
void ReplaceMarker(QString& text, const QString& marker, const QString& value);

// Replaces the first occurrence only; true when there was one.
bool ReplaceFirst(QString& text, const QString& marker, const QString& value);

// Inserts the entries where the anchor marker stands (the marker is
// deleted); nothing when the page has no such marker. Returns whether the
// anchor was found.
bool InsertAtAnchor(QString& text, const QString& anchor, const QString& entries);

// Inserts the entries in front of the first "</ul>" behind position from;
// false (nothing inserted) when there is none.
bool InsertBeforeListEnd(QString& text, qsizetype from, const QString& entries);

// Escapes a text for HTML element content and attribute values: & < > " '
// and "#", so that an inserted text never forms a marker.
QString Escape(const QString& text);

// Takes away the link whose start tag ("<a ...>") holds the marker: that tag
// and the first "</a>" after it, what the link held staying in place (for a
// link that has no address to point at). Text without such a tag stays.
void RemoveLinkAround(QString& text, const QString& marker);

// A web address fit for a link: the text when it starts with "http://" or
// "https://" (case-insensitively) and holds no blank, quote or angle
// bracket; empty otherwise. The result is attribute-escaped.
QString SafeWebLink(const QString& address);

// The page as it is written: white space trimmed at both ends, every code
// point from 160 up as one "&#N;" entity of the whole code point (a lone
// surrogate as the replacement character); the control characters but tab,
// line feed and carriage return, and the non-characters (U+FDD0 to U+FDEF,
// U+FFFE, U+FFFF and their kin in every plane) removed, which no HTML page
// may hold.
QString EncodePage(const QString& page);

// Template version of an index page text: the leading digits of the text
// between "#VERSION_START#" and "#VERSION_END#" (no digits: 0); 2 without
// that section. When the section holds text, the markers and the text are
// removed from the page.
int ReadVersion(QString& indexPage);

// ".htm" below version 2, else ".html".
QString PageExtension(int version);

// The genre's page name: its English name lower-cased, " #10" as "10" and
// " #" as "0" ("custom01"); empty outside 0 to 38.
QString GenrePageName(int genre);

// True when name is a plain file name: not empty, not "." or "..", no "/",
// "\", NUL or other control character, at most 200 characters.
bool IsPlainFileName(const QString& name);

} // namespace HtmlTemplate
