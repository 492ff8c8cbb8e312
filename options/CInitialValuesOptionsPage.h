#pragma once
// The "Initial Values" page of the options sheet (dialog 172): the values a
// new movie starts with (section "Defaults") and whether the movie editor
// uses them ("UseAddMovieDefaults"). Controls carry their numbers
// (GetDlgItem).
//
// The spoken and subtitle languages and the audio streams are chosen in
// their dialogs and go into the settings at once. The rest reaches the
// settings through StoreSettings, only once the page was shown; a box that
// shows no row (the stored value is not listed) keeps the stored value.
#include "ui/COptionsPage.h"

#include <QString>
#include <functional>
#include <optional>

class QComboBox;

class CInitialValuesOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdUseValues = 1131,
        IdMedium = 1117,
        IdAspectRatio = 1119,
        IdCodec = 1120,
        IdContainer = 1129,
        IdResolution = 1256,
        IdSource = 1116,
        IdServiceLabel = 1159,
        IdService = 1158,
        IdRegion = 1125,
        IdSystem = 1138,
        IdCase = 1121,
        IdLocation = 1136,
        IdMenus = 1044,
        IdExtras = 1014,
        IdSeen = 1085,
        IdWishList = 1142,
        IdOwn = 1143,
        IdShortList = 1146,
        IdFavourite = 1145,
        IdSubtitlesButton = 1188,
        IdStreamsButton = 1189,
        IdSpokenButton = 1190,
        IdSubtitlesText = 1244,
        IdStreamsText = 1238,
        IdSpokenText = 1239,
        IdMediumLabel = 1097,
        IdAspectRatioLabel = 1132,
        IdCodecLabel = 1133,
        IdContainerLabel = 1157,
        IdResolutionLabel = 1134,
        IdSourceLabel = 1098,
        IdRegionLabel = 1103,
        IdSystemLabel = 1102,
        IdCaseLabel = 1122,
        IdLocationLabel = 1135,
        IdFeaturesLabel = 1101,
        IdStreamsLabel = 1240,
        IdSpokenLabel = 1241,
        IdSubtitlesLabel = 1245,
    };
    // The row of SourceNames that stands for streaming.
    static constexpr int StreamingSource = 13;

    // Chooses language codes (spoken: with the silent option); the result
    // is taken however the dialog ends.
    using LanguageChooser = std::function<QString(QWidget* parent, const QString& codes, bool spoken)>;
    // Edits the audio streams; false when cancelled.
    using StreamEditor = std::function<bool(QWidget* parent, QString& formats, QString& languages)>;

    explicit CInitialValuesOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

    void SetLanguageChooser(LanguageChooser chooser) { m_chooseLanguages = std::move(chooser); }
    void SetStreamEditor(StreamEditor editor) { m_editStreams = std::move(editor); }

    void OnUseValues();
    void OnSourceChange();
    void OnLanguages(bool spoken);
    void OnStreams();

protected:
    void OnInitPage() override;

private:
    void ShowValueTexts();
    QComboBox* Combo(int id) const;

    LanguageChooser m_chooseLanguages;
    StreamEditor m_editStreams;
};
