/*
 * Defines process-wide search state; the sheet's request is created on first use.
 */
#include "search/SearchRequest.h"

QString LastActorSearch;

SearchRequest& SheetSearchRequest()
{
    static SearchRequest request;
    return request;
}
