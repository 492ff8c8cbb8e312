// The picture open dialog: its file types, the preview with the picture's
// resolution, colour depth and file size, the "Show preview" switch kept in
// the settings, and the folder it opens in.
#include "app/SettingsStore.h"
#include "ui/CCover.h"
#include "ui/CExtendedFileDialog.h"
#include "ui/ControlIds.h"
#include "tests/support/TempTree.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A 300 x 450 picture in 24-bit colour with some detail, so its file is a
// few kilobytes.
QString WritePng(const TempTree& tree, const QString& name)
{
    // The format has no alpha channel, and the preview test relies on that when it expects 24
    // bits. A new QImage holds undefined pixels, so the loops set each one; at x 10, y 20 the
    // colour is 130, 30, 200.
    QImage image(300, 450, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x ^ y) % 256, (x * y) % 256));
    return ui_test::WritePictureFile(tree, name, image, false);
}

} // namespace

TEST(PictureOpenDialog, TitleFileTypesAndTranslatableCaptions)
{
    CExtendedFileDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QString("Select an image"));
    const QStringList filters = CExtendedFileDialog::FilterList();
    // This has to stop the test when it fails, because the lines below index entries 0 to 5
    // directly.
    ASSERT_EQ(filters.size(), 6);
    EXPECT_TRUE(filters[0].startsWith("All supported file types"));
    EXPECT_FALSE(filters[0].contains("tif")) << "the decoders do not read TIFF";
    for (const char* pattern : {"*.png", "*.gif", "*.jpg", "*.jpeg", "*.bmp"})
        EXPECT_TRUE(filters[0].contains(pattern)) << pattern;
    EXPECT_TRUE(filters[1].startsWith("CompuServe Graphics Interchange"));
    EXPECT_TRUE(filters[2].startsWith("JPEG"));
    EXPECT_TRUE(filters[3].startsWith("Portable Network Graphics"));
    EXPECT_TRUE(filters[4].startsWith("Windows or OS/2 Bitmap"));
    EXPECT_TRUE(filters[5].startsWith("All files"));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);

    // The panel's controls keep their numbers and template captions.
    EXPECT_EQ(qobject_cast<QGroupBox*>(FindControl(&dialog, 1002))->title(), QString("Image info / preview:"));
    EXPECT_EQ(qobject_cast<QLabel*>(FindControl(&dialog, 1003))->text(), QString("Resolution"));
    EXPECT_EQ(qobject_cast<QLabel*>(FindControl(&dialog, 1004))->text(), QString("Color depth"));
    EXPECT_EQ(qobject_cast<QLabel*>(FindControl(&dialog, 1005))->text(), QString("File size"));
    EXPECT_EQ(qobject_cast<QCheckBox*>(FindControl(&dialog, 1028))->text(), QString("Show preview"));
    // Compares pointers: control 1027 must be the very widget that Preview() hands out.
    EXPECT_EQ(FindControl(&dialog, 1027), dialog.Preview());
    // Before any file is chosen the value labels hold a lone colon, the same state UpdatePreview
    // returns to for a file it cannot show.
    for (int id : {1036, 1037, 1038})
        EXPECT_EQ(qobject_cast<QLabel*>(FindControl(&dialog, id))->text(), QString(":"));
}

TEST(PictureOpenDialog, PreviewShowsResolutionDepthAndSize)
{
    TempTree tree;
    const QString png = WritePng(tree, "poster.png");
    // The size is read back from the disk, since the length of a compressed picture depends on the
    // encoder.
    const qint64 bytes = QFileInfo(png).size();
    CExtendedFileDialog dialog;
    dialog.UpdatePreview(png);
    EXPECT_EQ(dialog.ResolutionText(), QString(": 300 x 450"));
    EXPECT_EQ(dialog.DepthText(), QString(": 24 bits"));
    // Whole kilobytes, rounded down: 5000 bytes would read ": 4 KB".
    EXPECT_EQ(dialog.SizeText(), QString(": %1 KB").arg(bytes / 1024));
    EXPECT_EQ(dialog.Preview()->GetImageWidth(), 300);

    // A file that is not a picture, or none at all, leaves colons only.
    tree.writeFile("notes.png", "just text");
    // Three kinds of unusable path: text under a picture's extension, a file that does not exist,
    // and a folder. The good picture was shown just before, so the first pass also proves that old
    // values are cleared.
    for (const QString& path : {tree.path("notes.png"), tree.path("missing.png"), tree.path()}) {
        dialog.UpdatePreview(path);
        EXPECT_EQ(dialog.ResolutionText(), QString(":")) << path.toStdString();
        EXPECT_EQ(dialog.DepthText(), QString(":"));
        EXPECT_EQ(dialog.SizeText(), QString(":"));
    }
}

TEST(PictureOpenDialog, ThePreviewSwitchGatesUpdatesAndIsRemembered)
{
    TempTree tree;
    const QString png = WritePng(tree, "cover.png");
    // A known starting value, so a setting left by another test cannot decide the result.
    SetSettingInt("Options", "ShowPreview", 1);
    {
        // Held by pointer in a block of its own, so the dialog is gone before the stored setting
        // is read below.
        auto dialog = std::make_unique<CExtendedFileDialog>();
        QCheckBox* showPreview = dialog->ShowPreviewBox();
        EXPECT_TRUE(showPreview->isChecked());
        showPreview->setChecked(false);
        // Emitting the file dialog's own signal stands in for the user moving the selection to
        // this file.
        emit dialog->currentChanged(png);
        EXPECT_EQ(dialog->ResolutionText(), QString(":")) << "no preview while switched off";

        // Switching it on shows the file that is selected now.
        dialog->selectFile(png);
        // The file was selected while the switch was off, so the preview expected below can only
        // come from the click.
        dialog->show();
        // A check box reacts only over its indicator and text, so the click goes near the left
        // edge, at half height, and not to the middle of a possibly wider widget.
        QTest::mouseClick(showPreview, Qt::LeftButton, {}, QPoint(8, showPreview->height() / 2));
        EXPECT_TRUE(showPreview->isChecked());
        EXPECT_EQ(dialog->ResolutionText(), QString(": 300 x 450"));
        showPreview->setChecked(false);
    }
    // The fallback passed here is 1, so only a stored 0 can pass.
    EXPECT_EQ(GetSettingInt("Options", "ShowPreview", 1), 0);
    CExtendedFileDialog again;
    EXPECT_FALSE(again.ShowPreviewBox()->isChecked());
}

TEST(PictureOpenDialog, OpensInTheLastUsedFolder)
{
    // Two folders, so a dialog that kept the first one it saw would fail in the second pass.
    TempTree first, second;
    for (const TempTree* tree : {&first, &second}) {
        SetSettingString("Paths", "LastUsed", tree->path());
        CExtendedFileDialog dialog;
        // Canonical paths resolve symbolic links, which a temporary folder may be reached through.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(tree->path()).canonicalPath());
    }
    // Without a usable folder it opens in the file dialog's default one.
    for (const QString& lastUsed : {QString(), first.path("gone")}) {
        // An empty entry and a path that was never created must both lead to some existing folder;
        // which one is left open.
        SetSettingString("Paths", "LastUsed", lastUsed);
        CExtendedFileDialog dialog;
        EXPECT_TRUE(dialog.directory().exists()) << lastUsed.toStdString();
    }
    // Clears the entry so that later dialogs do not start from this test's path.
    SetSettingString("Paths", "LastUsed", QString());
}
