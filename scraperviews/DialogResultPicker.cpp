#include "scraperviews/DialogResultPicker.h"

#include "platform/UiThread.h"
#include "scraperviews/CIMDBResultsDialog.h"

PickerAnswer DialogResultPicker::Pick(const PickerRequest& request)
{
    return RunOnUiThreadWithResult([&request] {
        CIMDBResultsDialog dialog;
        dialog.SetCallerValue(request.stored);
        dialog.SetFolderMode(request.folder);
        dialog.SetTheMovieDbWording(request.theMovieDb);
        dialog.SetSourceName(request.sourceName);
        dialog.SetPersonResults(request.person);
        if (request.withSkip)
            dialog.SetSkipCaption();
        dialog.SetQueryAndFile(request.query, request.fileName);
        for (const PickerRow& row : request.rows)
            dialog.AddResult(row.title, row.imageUrl, row.year, row.description, row.footer, row.subtitle);
        PickerAnswer answer;
        answer.endCode = dialog.exec();
        answer.selectedRow = dialog.GetSelectedIndex();
        answer.searchText = dialog.GetQueryText();
        return answer;
    });
}
