// The template text operations: cutting and removing sections (also with
// markers missing or out of order), anchors and list ends, the version of
// an index page, page encoding of whole code points, escaping, web links
// and genre page names.
#include "exchange/html/HtmlTemplateText.h"

#include <gtest/gtest.h>

using namespace HtmlTemplate;

namespace {

// One input with both results of CutSection: cut is the text it returns, afterCut is what the
// passed string holds once the call has changed it.
struct SectionCase
{
    const char* text;
    const char* cut;       // CutSection with remove
    const char* afterCut;
};

TEST(HtmlTemplateTextTest, CutSectionTakesTheFirstSectionAndRemovesAllOnlyWhenItHoldsText)
{
    // Only the first section's text is returned, but every complete section goes: the first row
    // gives "one" and leaves "abc". An empty or missing first section returns "" and leaves the
    // text as it was. An end marker counts only behind a start marker, so the leading "#E#" of the
    // fifth row stays. In the last row, taking out "#S#b#E#" leaves "#S#c#E#d", a section that did
    // not exist before, so the search has to look again from before the cut to end at "d".
    const SectionCase cases[] = {
        {"a#S#one#E#b#S#two#E#c", "one", "abc"},
        {"a#S##E#b", "", "a#S##E#b"},           // empty: nothing removed
        {"a#S#open", "", "a#S#open"},           // no end marker
        {"a#E#x#S#y", "", "a#E#x#S#y"},         // end before start
        {"#E#a#S#b#E#c", "b", "#E#ac"},
        {"none", "", "none"},
        {"x#S#1#E#y#S#unclosed", "1", "xy#S#unclosed"},
        // Removing a section joins "#" and "S#" into a start marker of the next one.
        {"##S#b#E#S#c#E#d", "b", "d"},
    };
    for (const SectionCase& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CutSection(text, QStringLiteral("#S#"), QStringLiteral("#E#"), true), QString::fromUtf8(c.cut)) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.afterCut)) << c.text;
    }
}

TEST(HtmlTemplateTextTest, KeepOrRemoveDeletesMarkersOrWholeSections)
{
    // Two sections share one pair of markers, so a call that stopped after the first would leave
    // marker text on the page.
    QString keep = QStringLiteral("<p>#A_BEGIN#x#A_END#</p>#A_BEGIN#y#A_END#");
    KeepOrRemoveSection(keep, QStringLiteral("#A_BEGIN#"), QStringLiteral("#A_END#"), true);
    EXPECT_EQ(keep, QStringLiteral("<p>x</p>y"));
    QString drop = QStringLiteral("<p>#A_BEGIN#x#A_END#</p>#A_BEGIN#y#A_END#!");
    // With false the text between the markers goes too; the "!" behind the last end marker must
    // survive.
    KeepOrRemoveSection(drop, QStringLiteral("#A_BEGIN#"), QStringLiteral("#A_END#"), false);
    EXPECT_EQ(drop, QStringLiteral("<p></p>!"));
}

TEST(HtmlTemplateTextTest, EntriesGoAtTheAnchorOrInFrontOfTheNextListEnd)
{
    // The entries replace the anchor itself. That is why the second call with the same anchor
    // finds nothing, returns false and must leave the page alone.
    QString page = QStringLiteral("<ul>#LIST#</ul>");
    EXPECT_TRUE(InsertAtAnchor(page, QStringLiteral("#LIST#"), QStringLiteral("<li>1</li><li>2</li>")));
    EXPECT_EQ(page, QStringLiteral("<ul><li>1</li><li>2</li></ul>"));
    EXPECT_FALSE(InsertAtAnchor(page, QStringLiteral("#LIST#"), QStringLiteral("x")));

    // The search starts at "id=", position 12, behind the first "</ul>" at position 4. The entry
    // therefore lands in the second list, after "a", and the empty first list is not touched.
    QString lists = QStringLiteral("<ul></ul><b id=\"x\"><ul><li>a</li></ul>");
    EXPECT_TRUE(InsertBeforeListEnd(lists, lists.indexOf(QLatin1String("id=")), QStringLiteral("<li>b</li>")));
    EXPECT_EQ(lists, QStringLiteral("<ul></ul><b id=\"x\"><ul><li>a</li><li>b</li></ul>"));
    EXPECT_FALSE(InsertBeforeListEnd(lists, lists.size(), QStringLiteral("z")));
    // indexOf returns -1 for a text it did not find, so a caller's failed search ends in false
    // here and not in an insertion somewhere else.
    EXPECT_FALSE(InsertBeforeListEnd(lists, -1, QStringLiteral("z")));
}

TEST(HtmlTemplateTextTest, VersionComesFromTheIndexPage)
{
    struct Case { const char* page; int version; const char* after; };
    // Version 2 is the answer when there is no complete, filled version section, and the page then
    // stays unchanged. Otherwise the section is removed and its leading digits count: "12beta"
    // gives 12, while "x1" starts with no digit and gives 0.
    const Case cases[] = {
        {"a#VERSION_START#3#VERSION_END#b", 3, "ab"},
        {"a#VERSION_START##VERSION_END#b", 2, "a#VERSION_START##VERSION_END#b"},
        {"a#VERSION_START#x1#VERSION_END#b", 0, "ab"},
        {"a#VERSION_START#12beta#VERSION_END#b", 12, "ab"},
        {"plain", 2, "plain"},
        {"a#VERSION_START#3", 2, "a#VERSION_START#3"},
    };
    for (const Case& c : cases) {
        QString page = QString::fromUtf8(c.page);
        EXPECT_EQ(ReadVersion(page), c.version) << c.page;
        EXPECT_EQ(page, QString::fromUtf8(c.after)) << c.page;
    }
    // The extension changes between versions 1 and 2, so a page without a version, read as 2, gets
    // ".html".
    EXPECT_EQ(PageExtension(0), QStringLiteral(".htm"));
    EXPECT_EQ(PageExtension(1), QStringLiteral(".htm"));
    EXPECT_EQ(PageExtension(2), QStringLiteral(".html"));
    EXPECT_EQ(PageExtension(3), QStringLiteral(".html"));
}

TEST(HtmlTemplateTextTest, PagesAreEncodedByWholeCodePoints)
{
    // White space at both ends is trimmed, and a character beyond ASCII becomes a decimal
    // reference: U+20AC is 8364.
    EXPECT_EQ(EncodePage(QStringLiteral("  <p>\u20AC</p>\r\n ")), QStringLiteral("<p>&#8364;</p>"));
    // No page may hold a control character (but tab, line feed and carriage
    // return) or a non-character, neither raw nor as a reference.
    EXPECT_EQ(EncodePage(QString(QChar(150)) + QStringLiteral("a") + QChar(139) + QChar(160) + QStringLiteral("b")),
              QStringLiteral("a&#160;b"));
    // Of the characters between "a" and "b" only tab, U+00A0 and the line break remain. The
    // closing "b" keeps the line break away from the end, where it would be trimmed.
    EXPECT_EQ(EncodePage(QStringLiteral("a\t\x01\x0B\x0C\x1F\x7F\u0080\u009F\u00A0\uFDD0\uFDEF\uFFFE\uFFFF\U0001FFFE\U0010FFFF\r\nb")),
              QStringLiteral("a\t&#160;\r\nb"));
    // The direct neighbours of the dropped ranges must stay: U+FDCF and U+FDF0 lie just outside
    // U+FDD0 to U+FDEF, and U+FFFD just below U+FFFE.
    EXPECT_EQ(EncodePage(QStringLiteral("\uFDCF\uFDF0\uFFFD")), QStringLiteral("&#64975;&#65008;&#65533;"));
    // A character beyond the BMP is one entity, not two surrogates.
    EXPECT_EQ(EncodePage(QStringLiteral("\U0001F600")), QStringLiteral("&#128512;"));
    // Half a surrogate pair is no code point, so it becomes the replacement character U+FFFD,
    // 65533. The high half is tried before a letter, the low half at the end of the text, where
    // there is no neighbour to read.
    EXPECT_EQ(EncodePage(QString(QChar(0xD83D)) + QStringLiteral("x")), QStringLiteral("&#65533;x"));
    EXPECT_EQ(EncodePage(QStringLiteral("x") + QChar(0xDE00)), QStringLiteral("x&#65533;"));
    EXPECT_EQ(EncodePage(QStringLiteral("\u00E9t\u00E9")), QStringLiteral("&#233;t&#233;"));
}

TEST(HtmlTemplateTextTest, ALinkWithoutAnAddressLeavesWhatItHeld)
{
    struct Case { const char* text; const char* expected; };
    // The start tag holding the marker and its end tag go together, while the content between them
    // stays. The second row shows that upper-case tags and single quotes are matched as well, and
    // that a later link keeps its own "</a>".
    const Case cases[] = {
        {"<li><a href=\"#L#\"><img src=\"p.png\"></a><span>Name</span></li>", "<li><img src=\"p.png\"><span>Name</span></li>"},
        {"<A class=\"x\" href='#L#'>Name</A> <a href=\"y\">other</a>", "Name <a href=\"y\">other</a>"},
        // The marker outside a link's start tag, or a link never closed: unchanged.
        {"<a href=\"y\">#L#</a>", "<a href=\"y\">#L#</a>"},
        {"text #L# text", "text #L# text"},
        {"<a href=\"#L#\">never closed", "<a href=\"#L#\">never closed"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        RemoveLinkAround(text, QStringLiteral("#L#"));
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(HtmlTemplateTextTest, InsertedTextIsEscapedAndLinksAreWebAddressesOnly)
{
    // The number sign is escaped as well, because a movie's text could otherwise spell a marker
    // such as #TITLE#, which a later replacement would fill in.
    EXPECT_EQ(Escape(QStringLiteral("<b>\"Tom\" & 'Jerry'</b> #TITLE#")),
              QStringLiteral("&lt;b&gt;&quot;Tom&quot; &amp; &#39;Jerry&#39;&lt;/b&gt; &#35;TITLE&#35;"));
    struct Case { const char* address; const char* link; };
    // An accepted address comes back escaped for use in an attribute, so "&" turns into "&amp;",
    // with its scheme spelled as given. A refused one gives an empty text: another scheme or none,
    // no host, a space, or a quote, which would end the attribute early.
    const Case cases[] = {
        {"https://www.imdb.com/title/tt0090605", "https://www.imdb.com/title/tt0090605"},
        {"HTTP://example.org/a?b=1&c=2", "HTTP://example.org/a?b=1&amp;c=2"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"https://x.org/\"onmouseover=\"alert(1)", ""},
        {"https://x.org/a b", ""},
        {"https://", ""},
        {"//x.org/a", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeWebLink(QString::fromUtf8(c.address)), QString::fromUtf8(c.link)) << c.address;
}

TEST(HtmlTemplateTextTest, GenrePageNamesAndPlainFileNames)
{
    // Indexes 0 to 38 have a page name. The custom genres start at 29 and their number is the
    // index less 28, in two digits: 38 gives "custom10". An index past either end gives an empty
    // name.
    EXPECT_EQ(GenrePageName(0), QStringLiteral("action"));
    EXPECT_EQ(GenrePageName(4), QStringLiteral("sci-fi"));
    EXPECT_EQ(GenrePageName(22), QStringLiteral("tv-series"));
    EXPECT_EQ(GenrePageName(29), QStringLiteral("custom01"));
    EXPECT_EQ(GenrePageName(38), QStringLiteral("custom10"));
    EXPECT_EQ(GenrePageName(39), QString());
    EXPECT_EQ(GenrePageName(-1), QString());
    // Refused are the empty name, the two folder entries, both kinds of path separator and a
    // control character.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "tab\there"})
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(IsPlainFileName(QStringLiteral("000012.jpg")));
}

} // namespace
