#include "editor/CEditAudioStreamsDialog.h"

#include "app/LanguageTable.h"
#include "collection/ColumnTexts.h"
#include "collection/FieldTexts.h"
#include "vocabulary/AudioFormatTables.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kAdd = 1176, kRemove = 1177, kClear = 1249;
}

CEditAudioStreamsDialog::CEditAudioStreamsDialog(QWidget* parent)
    : PickerDialog(parent), m_formats(new QComboBox(this)), m_languages(new QComboBox(this)),
      m_list(new QListWidget(this))
{
    setWindowTitle(Caption(1675, "Edit Audio Streams"));
    Add(1250, m_formats);
    Add(1005, m_languages);
    Add(1002, m_list);
    for (int i : OfferedAudioFormats())
        m_formats->addItem(GetText(AudioFormatTexts.textBase + i), i);
    m_formats->model()->sort(0);
    m_formats->setCurrentIndex(0);
    for (int position = 0; position < LanguageBoxCount; ++position)
        if (const QString name = GetLanguageName(position); !name.isEmpty())
            m_languages->addItem(name, position);
    m_languages->model()->sort(0);
    m_languages->setCurrentIndex(std::max(0, m_languages->findText(GetLanguageName(0), Qt::MatchStartsWith)));

    auto* form = new QFormLayout;
    form->addRow(Add(1247, new QLabel(Caption(1676, "Audio format:"), this)), m_formats);
    form->addRow(Add(1246, new QLabel(Caption(1677, "Language:"), this)), m_languages);
    Body()->addLayout(form);
    Body()->addWidget(Add(1245, new QLabel(Caption(1678, "Current streams:"), this)));
    Body()->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    for (auto [id, number, english, handler] :
         {std::tuple{kAdd, 1069, "Add", &CEditAudioStreamsDialog::OnAdd},
          std::tuple{kRemove, 1070, "Remove", &CEditAudioStreamsDialog::OnRemove},
          std::tuple{kClear, 1071, "Clear", &CEditAudioStreamsDialog::OnClear}}) {
        auto* button = new QPushButton(Caption(number, english), this);
        Add(id, button);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    }
    buttons->addStretch(1);
    Body()->addLayout(buttons);
    connect(m_list, &QListWidget::currentRowChanged, this, &CEditAudioStreamsDialog::UpdateButtons);
    AddButtons(true);
    resize(420, 360);
    RefreshStreamList(0);
}

void CEditAudioStreamsDialog::SetStreams(const QString& formats, const QString& languages)
{
    m_streams = {formats, languages};
    RefreshStreamList(0);
}

void CEditAudioStreamsDialog::GetStreams(QString& formats, QString& languages) const
{
    formats = m_streams.formats;
    languages = m_streams.languages;
}

void CEditAudioStreamsDialog::RefreshStreamList(int select)
{
    m_list->clear();
    for (int i = 0; i < m_streams.Count(); ++i) {
        auto* row = new QListWidgetItem(FormatStreamList(m_streams.formats.mid(i, 1), m_streams.languages.mid(i, 1)),
                                        m_list);
        row->setBackground(i % 2 == 0 ? QColor(240, 255, 240) : QColor(Qt::white));
    }
    m_list->setCurrentRow(m_list->count() > 0 ? std::clamp(select, 0, m_list->count() - 1) : -1);
    UpdateButtons();
}

void CEditAudioStreamsDialog::UpdateButtons()
{
    GetDlgItem(kRemove)->setEnabled(m_list->currentRow() >= 0);
    GetDlgItem(kClear)->setEnabled(m_list->count() > 0);
}

void CEditAudioStreamsDialog::OnAdd()
{
    if (m_streams.Add(m_formats->currentData().toInt(), m_languages->currentData().toInt()))
        RefreshStreamList(m_streams.Count() - 1);
}

void CEditAudioStreamsDialog::OnRemove()
{
    if (m_streams.Remove(m_list->currentRow()))
        RefreshStreamList(0);
}

void CEditAudioStreamsDialog::OnClear()
{
    m_streams.Clear();
    RefreshStreamList(0);
}
