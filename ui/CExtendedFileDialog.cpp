#include "ui/CExtendedFileDialog.h"

#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "app/SharedTexts.h"
#include "ui/CCover.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

namespace {

const QString OptionsSection = QStringLiteral("Options");
const QString PathsSection = QStringLiteral("Paths");

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QStringList CExtendedFileDialog::FilterList()
{
    // TIFF is not offered: the picture decoders do not read it.
    return {
        GetText(SharedText::AllSupportedFiles) + QStringLiteral(" (*.png *.gif *.jpg *.jpeg *.bmp)"),
        QStringLiteral("CompuServe Graphics Interchange (*.gif)"),
        QStringLiteral("JPEG (*.jpg *.jpeg)"),
        QStringLiteral("Portable Network Graphics (*.png)"),
        QStringLiteral("Windows or OS/2 Bitmap (*.bmp)"),
        GetText(SharedText::AllFiles) + QStringLiteral(" (*)"),
    };
}

CExtendedFileDialog::CExtendedFileDialog(QWidget* parent)
    : QFileDialog(parent), m_preview(nullptr), m_showPreview(nullptr)
{
    LanguageTable& texts = LanguageTable::Instance();
    texts.SetEnglishText(1500, QStringLiteral("Select an image"));
    texts.SetEnglishText(1506, QStringLiteral("All supported file types"));
    texts.SetEnglishText(1507, QStringLiteral("All files (*.*)"));
    texts.SetEnglishText(1508, QStringLiteral("bits"));

    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setOption(QFileDialog::ReadOnly);
    setWindowTitle(GetText(1500));
    setNameFilters(FilterList());
    const QString lastUsed = GetSettingString(PathsSection, QStringLiteral("LastUsed"), QString());
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir())
        setDirectory(lastUsed);

    // The preview panel beside the file list.
    auto* group = new QGroupBox(this);
    SetControlId(group, 1002);
    auto* grid = new QGridLayout(group);
    m_preview = new CCover(group);
    SetControlId(m_preview, 1027);
    m_preview->setMinimumSize(200, 140);
    m_preview->SetDisplayMode(CCover::Fit, 100);
    m_preview->SetBackgroundColor(0xFFFFFF);
    grid->addWidget(m_preview, 0, 0, 1, 2);
    const int labelIds[3] = {1003, 1004, 1005};
    QLabel** values[3] = {&m_resolution, &m_depth, &m_size};
    const int valueIds[3] = {1036, 1038, 1037};
    for (int i = 0; i < 3; ++i) {
        QLabel* name = PlainLabel(QString(), group);
        SetControlId(name, labelIds[i]);
        *values[i] = PlainLabel(QStringLiteral(":"), group);
        SetControlId(*values[i], valueIds[i]);
        grid->addWidget(name, i + 1, 0);
        grid->addWidget(*values[i], i + 1, 1);
    }
    m_showPreview = new QCheckBox(group);
    SetControlId(m_showPreview, 1028);
    grid->addWidget(m_showPreview, 4, 0, 1, 2);

    // Template captions, then their translations.
    const QPair<QWidget*, QString> captions[] = {
        {group, QStringLiteral("Image info / preview:")},
        {FindControl(group, 1003), QStringLiteral("Resolution")},
        {FindControl(group, 1004), QStringLiteral("Color depth")},
        {FindControl(group, 1005), QStringLiteral("File size")},
        {m_showPreview, QStringLiteral("Show preview")},
    };
    const int textNumbers[] = {1501, 1502, 1503, 1504, 1505};
    for (int i = 0; i < 5; ++i) {
        captions[i].first->setProperty(qobject_cast<QGroupBox*>(captions[i].first) ? "title" : "text",
                                       captions[i].second);
        texts.TranslateControl(captions[i].first, textNumbers[i]);
    }
    m_showPreview->setChecked(GetSettingInt(OptionsSection, QStringLiteral("ShowPreview"), 1) != 0);

    if (auto* layout = qobject_cast<QGridLayout*>(this->layout()))
        layout->addWidget(group, 0, layout->columnCount(), layout->rowCount(), 1);
    FitFileControlsToTheirTexts();

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
        if (m_showPreview->isChecked())
            UpdatePreview(path);
    });
    connect(m_showPreview, &QCheckBox::clicked, this, [this] {
        const QStringList selected = selectedFiles();
        UpdatePreview(selected.isEmpty() ? QString() : selected.first());
    });
}

void CExtendedFileDialog::FitFileControlsToTheirTexts()
{
    // The file types show whole: the dialog is as wide as the longest.
    if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        types->setMinimumWidth(types->sizeHint().width());
    }
    // The folder box shortens a long path in its middle on purpose; its list
    // shows the whole path.
    if (auto* folders = findChild<QComboBox*>(QStringLiteral("lookInCombo")))
        folders->setProperty("elidesText", true);
    // The detail columns (size, type, date) as wide as their texts.
    if (auto* files = findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int column = 1; column < 4; ++column)
            files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

CExtendedFileDialog::~CExtendedFileDialog()
{
    SetSettingInt(OptionsSection, QStringLiteral("ShowPreview"), m_showPreview->isChecked() ? 1 : 0);
}

void CExtendedFileDialog::UpdatePreview(const QString& path)
{
    m_resolution->setText(QStringLiteral(":"));
    m_depth->setText(QStringLiteral(":"));
    m_size->setText(QStringLiteral(":"));
    QFile file(path);
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return;
    const qint64 length = file.size();
    file.close();
    if (!m_preview->LoadFile(path))
        return;
    const Picture& picture = m_preview->GetImage();
    m_resolution->setText(QStringLiteral(": %1 x %2").arg(picture.GetWidth()).arg(picture.GetHeight()));
    m_size->setText(QStringLiteral(": %1 KB").arg(length / 1024));
    m_depth->setText(QStringLiteral(": %1 %2").arg(picture.GetBpp()).arg(GetText(1508)));
}

QString CExtendedFileDialog::ResolutionText() const
{
    return m_resolution->text();
}

QString CExtendedFileDialog::DepthText() const
{
    return m_depth->text();
}

QString CExtendedFileDialog::SizeText() const
{
    return m_size->text();
}
