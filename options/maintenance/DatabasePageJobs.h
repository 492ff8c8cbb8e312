#pragma once
// The maintenance buttons of the Database page given their jobs: one
// DatabaseMaintenance per page, living as long as the page.
#include <QWidget>
#include <functional>

class CDatabaseOptionsPage;

// runSwapDialog as the main window hands it to the pages (Swap Movies stays
// disabled without one); saveCollection the main window's save, which the
// jobs that rename or remove files use at once (without one they write the
// current database's file).
void AttachMaintenanceJobs(CDatabaseOptionsPage* page, std::function<bool(QWidget*)> runSwapDialog,
                           std::function<bool()> saveCollection = {});
