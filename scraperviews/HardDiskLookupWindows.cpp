#include "scraperviews/HardDiskLookupWindows.h"

#include "scraperviews/DialogResultPicker.h"
#include "ui/FancyMessageBox.h"

HardDiskLookupHooks HardDiskLookupWindows()
{
    HardDiskLookupHooks hooks;
    hooks.picker = std::make_shared<DialogResultPicker>();
    hooks.confirm = [](const QString& question) {
        return ShowFancyMessageBox(question, FancyButtonsYesNo | FancyIconQuestion) == FancyResultYes;
    };
    hooks.showMessage = [](const QString& message) { ShowFancyMessageBox(message, FancyIconExclamation); };
    return hooks;
}
