#pragma once
// The static web site of the collection: index page with its lists,
// collection, years, genre and movie pages, covers and actor photos
// converted on all cores, the template's style sheets and pictures. A patch
// run also writes the sub-folder "patch" with what changed for the movies
// from the patch start on, and merges it into the site. Every link is
// relative; every page is UTF-8 with characters from 160 up as entities.
//
// Runs on a worker; reads the store and the settings, which the caller keeps
// unchanged meanwhile (the modal dialog). Writes nothing but files below the
// site folder and the backup folder, never through a symbolic link.
#include "exchange/html/HtmlSiteOptions.h"

#include <QString>
#include <atomic>
#include <functional>

struct HtmlSiteProgress
{
    std::function<void(const QString&)> status; // the status texts, in order
    const std::atomic<bool>* stop = nullptr;    // set: the run ends early
};

struct HtmlSiteResult
{
    bool completed = false; // every step ran
    bool aborted = false;   // the stop flag ended the run
    QString error;          // why the run stopped (no index template, unsafe folder)
    int pagesWritten = 0;   // pages written to the site (not counting the patch copies)
    int moviePagesWritten = 0;
    int picturesWritten = 0;
    QString indexPage;      // path of the written index page
    int nextPatchFrom = 0;  // where the next patch starts
};

HtmlSiteResult GenerateHtmlSite(const HtmlSiteOptions& options, const HtmlSiteProgress& progress = {});

// The template sets below a templates folder: its sub-folders that hold an
// "index.html" or "index.htm", sorted by name.
QStringList ListTemplateSets(const QString& templatesFolder);
