#pragma once
// The generation marks that the save-loop helper program writes and that
// CrashDuringSaveTest reads back.
#include <QString>

// The text of a generation mark.
inline QString SaveGenerationText(long long generation)
{
    return QStringLiteral("generation %1").arg(generation);
}

// Configuration keys holding the mark: one in the first section of the file,
// one in the last.
inline constexpr char kBulkGenerationKey[] = "Generation";
inline constexpr char kSettingsGenerationKey[] = "SaveGeneration";
