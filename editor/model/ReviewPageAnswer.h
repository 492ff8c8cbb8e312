#pragma once
// What the movie editor takes back from the review-site page dialog: the
// page's path on the review site and the review part of the scores word.
#include <QString>

class MovieEditorModel;

// The review site's path of a page address: from the first "/m/" on, else
// from the first "/tv/" on, without a query or fragment; empty when the
// address names neither a movie nor a series page.
QString ReviewLinkOfAddress(const QString& address);

// The page address the dialog opens with: the review site's address of the
// settings followed by the record's link.
QString ReviewPageAddress(const QString& site, const QString& link);

// After OK: the link from the address and the packed review part (0 to
// 999999) in place of the old one; the Metascore part stays.
void TakeReviewPageAnswer(MovieEditorModel& model, const QString& address, int packedReview);
