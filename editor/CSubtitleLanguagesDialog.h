#pragma once
// The language grid: one box per named language, sorted by name in four
// columns, and the "Silent Movie" box (shown for spoken languages). The
// result lists the ticked languages in box order, then the input's codes
// that no box shows (kept, also after Cancel), then the silent code once.
// After Cancel the result is the opening state, as the Silent Movie box
// left it.
#include "editor/PickerDialog.h"
#include "editor/model/PickerCodes.h"

class QCheckBox;

class CSubtitleLanguagesDialog : public PickerDialog
{
    Q_OBJECT
public:
    static const int BoxIds[LanguageBoxCount];
    static constexpr int SilentBoxId = 1408;

    explicit CSubtitleLanguagesDialog(QWidget* parent = nullptr);
    void SetCaption(const QString& caption) { m_caption = caption; }
    void ShowSilentOption(bool show) { m_showSilent = show; }
    void SetLanguageCodes(const QString& codes) { m_initialCodes = codes; }
    QString GetLanguageCodes() const;

    // Lays out and ticks the boxes from the setters; exec() calls it.
    void Prepare();
    int exec() override;
    void accept() override;

private:
    void ShowFlags();
    void ReadFlags();
    void OnSilent();

    QString m_caption;
    bool m_showSilent = true;
    QString m_initialCodes;
    QString m_kept;
    LanguageBoxes m_layout;
    LanguageBoxFlags m_ticked{};
    bool m_silent = false;
    bool m_prepared = false;
    std::array<QCheckBox*, LanguageBoxCount> m_boxes{};
    QCheckBox* m_silentBox;
};
