#pragma once
// The spoken, audio stream and subtitle language pages: one box per
// offered language (the built-in ones but "<Silent>" and four regional
// variants, and the named custom languages), sorted by the name shown,
// all clear when the sheet opens. The text is the ticked languages' code
// letters in the order shown.
#include "search/sheet/CSearchPage.h"

#include <QList>

class QCheckBox;

class CSearchLanguageBoxesPage : public CSearchPage
{
    Q_OBJECT
public:
    static constexpr int BoxCount = 65;
    static const int BoxIds[BoxCount];

    // captionNumber and type: 1020 and 12 spoken, 1220 and 13 audio
    // streams, 2502 and 21 subtitles.
    CSearchLanguageBoxesPage(int captionNumber, qint32 type);
    SearchRequest ComposeRequest() const override;

protected:
    void BuildControls(QVBoxLayout* layout) override;

private:
    qint32 m_type;
    QList<int> m_boxLanguage; // language index of box j, -1 for a hidden box
    QCheckBox* m_boxes[BoxCount] = {};
};

class CSearchLanguagesPage : public CSearchLanguageBoxesPage
{
public:
    CSearchLanguagesPage() : CSearchLanguageBoxesPage(1020, SearchType::Languages) {}
};
class CSearchAudioStreamsPage : public CSearchLanguageBoxesPage
{
public:
    CSearchAudioStreamsPage() : CSearchLanguageBoxesPage(1220, SearchType::AudioStreams) {}
};
class CSearchSubtitlesPage : public CSearchLanguageBoxesPage
{
public:
    CSearchSubtitlesPage() : CSearchLanguageBoxesPage(2502, SearchType::Subtitles) {}
};
