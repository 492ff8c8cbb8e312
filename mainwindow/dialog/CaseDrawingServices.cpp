/*
 * Registers callbacks for the movie-case drawing and the settings save, so their answers come from
 * the state at each call, not at installation.
 */
#include "mainwindow/dialog/CaseDrawingServices.h"

#include "app/AppSettings.h"
#include "collection/MovieViews.h"
#include "media/HighDefinition.h"
#include "ui/CaseDrawingSources.h"
#include "ui/CasePictureCache.h"

void InstallCaseDrawingServices()
{
    // The static's initialiser runs on the first call only: constructing another MainDialog does
    // not add the settings-saved hook twice.
    static const bool installed = [] {
        MediaCasePredicates predicates;
        predicates.isHighDefinition = &IsHighDefinition;
        predicates.isUltraHD = &IsUltraHD;
        predicates.collectionFilterActive = [] { return Views().ResultsFiltered; };
        SetMediaCasePredicates(std::move(predicates));
        AddSettingsSavedHook(&ReleaseCaseImages);
        return true;
    }();
    (void)installed;
}
