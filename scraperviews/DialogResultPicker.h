#pragma once
// The result picker of the scrapers as a window: the request's rows in a
// CIMDBResultsDialog, run modally on the user-interface thread (a worker's
// call waits for it there).
#include "scrapers/core/ResultPicker.h"

class DialogResultPicker : public ResultPicker
{
public:
    PickerAnswer Pick(const PickerRequest& request) override;
};
