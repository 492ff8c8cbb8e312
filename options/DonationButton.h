#pragma once
// The donation button that the About and What's New pages carry: a picture
// link that opens the donation page of the maker's site ("/donate.html") in
// the browser.
#include <QString>

class CHyperBitmap;
class QWidget;

// A new button on the parent; the caller places it.
CHyperBitmap* MakeDonationButton(QWidget* parent);
// Its tooltip in the current language.
void TranslateDonationButton(CHyperBitmap* button);
// The address the button opens.
QString DonationPageAddress();
