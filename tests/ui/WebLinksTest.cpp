// Addresses from movie data open in the browser only when they are web
// addresses; texts for tooltips show markup as typed.
#include "ui/ToolTipText.h"
#include "ui/WebLinks.h"

#include <QTextDocument>
#include <gtest/gtest.h>

TEST(WebLinks, OnlyWebAddressesAreOpened)
{
    QList<QUrl> opened;
    const WebOpener previous = SetWebOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    struct Case
    {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://www.imdb.com/title/tt0110413/", true},
        {"http://example.org/a?b=c&d=e", true},
        {"  HTTPS://example.org/padded  ", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"xterm -e rm -rf ~", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"http://", false},
        {"https:///no-host", false},
        {"smb://server/share", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        EXPECT_EQ(OpenWebAddress(QString::fromUtf8(c.address)), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
        EXPECT_EQ(WebUrlOf(QString::fromUtf8(c.address)).isEmpty(), !c.opens);
    }
    SetWebOpener(previous);
}

TEST(ToolTipText, MarkupIsShownAsTyped)
{
    const QString typed = QStringLiteral("<b>Tom & Jerry</b> <img src=x>");
    QTextDocument document;
    document.setHtml(PlainToolTip(typed));
    EXPECT_EQ(document.toPlainText(), typed);
    EXPECT_TRUE(PlainToolTip(QString()).isEmpty());
}
