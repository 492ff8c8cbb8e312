#pragma once
// The maintenance buttons of the Database page given their jobs: one
// DatabaseMaintenance per page, living as long as the page.
#include <QWidget>
#include <functional>

class CDatabaseOptionsPage;

// runSwapDialog as the main window hands it to the pages (Swap Movies stays
// disabled without one).
void AttachMaintenanceJobs(CDatabaseOptionsPage* page, std::function<bool(QWidget*)> runSwapDialog);
