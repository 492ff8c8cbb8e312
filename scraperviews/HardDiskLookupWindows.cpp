#include "scraperviews/HardDiskLookupWindows.h"

#include "scraperviews/DialogResultPicker.h"
#include "scraperviews/SearchFailureNotice.h"
#include "ui/FancyMessageBox.h"

HardDiskLookupHooks HardDiskLookupWindows()
{
    HardDiskLookupHooks hooks;
    hooks.picker = std::make_shared<DialogResultPicker>();
    hooks.confirm = [](const QString& question) {
        return ShowFancyMessageBox(question, FancyButtonsYesNo | FancyIconQuestion) == FancyResultYes;
    };
    hooks.showMessage = [](const QString& message) { ShowSearchFailureNotice(message, FancyIconExclamation); };
    return hooks;
}
