#pragma once
// The "Adult Content" page of the options sheet (dialog 17466): whether the
// main window hides adult titles, and which properties make a title count
// as adult (the Adult genre, certification patterns, one more certification
// typed by the user), with three rating pictures beside them. Controls
// carry their numbers (GetDlgItem).
//
// The controls are exchanged with the settings whenever the page reads
// them: when the user leaves the page and when the sheet closes. Opening
// the page asks the main window to apply its filter again after the sheet.
#include "ui/COptionsPage.h"

class CAdultContentOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdHideAdult = 1597,
        IdCriteriaLabel = 1262,
        IdGenreAdult = 1585,
        IdCert16 = 1586,
        IdCert17 = 1587,
        IdCert18 = 1595,
        IdCertX = 1592,
        IdCertR = 1588,
        IdCertD = 1591,
        IdCertZ = 1593,
        IdCertTVMA = 1590,
        IdCertificationLabel = 1589,
        IdCertification = 1111,
        IdPictureR = 1594,
        IdPictureM = 1596,
        IdPictureTVMA = 1308,
    };

    explicit CAdultContentOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;
    bool OnKillActive() override;

protected:
    void OnInitPage() override;

private:
    void ReadControls();
};
