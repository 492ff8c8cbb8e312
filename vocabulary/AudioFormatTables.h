#pragma once
// Audio formats. A record stores one format code per audio stream, in stream
// order, beside a text of one language code per stream.
#include "vocabulary/VocabularyTable.h"

extern const TextTable AudioFormatCodes;        // 44 codes (case counts)
extern const TextTable AudioFormatNames;        // 44 English names
// 44 names of the stream pictures ("<code>.png" in the assets' audio-codec
// folder); entry 0 is empty: no picture.
extern const TextTable KodiAudioCodes;
extern const TranslatedTable AudioFormatTexts;  // texts 2199 + index

// Index of an audio-format code, -1 when no entry holds it.
int FindAudioFormatCode(QChar code);
